#include "ship/KipickHits.h"

void HitKipick(GameState&, uint8_t, uint8_t, uint16_t, std::string_view, std::string_view, std::string_view, bool) { }
void DestroyKipick(GameState&, int, std::string_view, bool) { }
void ReportKipickDamage(GameState&, int, std::string_view, std::string_view, std::string_view) { }
void RedrawCell(GameState&, int, int) { }
void FlashCell(GameState&, int, int, uint8_t) { }
void DestroyStar(GameState&, int, int) { }
void DestroyBase(GameState&, int, int) { }
void KipickDurBlast(GameState&, int, int) { }
void DebrisHit(GameState&, int, int) { }
