/*
 * Each call returns at once, drawing nothing and leaving the state unchanged.
 */
#include "ui/Layout.h"

void UpdateAlertLevel(GameState&) { }
void DrawGalaxyChart(GameState&) { }
void DrawSectorView(GameState&) { }
void DrawStatusPanel(GameState&) { }
void FullRedraw(GameState&) { }
