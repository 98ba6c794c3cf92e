#include "config/Config.h"

void SetDefaultSettings(GameState&) { }
void ReadConfig(GameState&) { }
void WriteConfig(GameState&) { }
uint16_t ParseValue(std::string_view) { return 0; }
