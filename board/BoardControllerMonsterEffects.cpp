// What a monster's attack does to a cell when it lands.
#include "board/BoardController.h"

void BoardController::GiltTile(int, int) {}

void BoardController::FrozeTile(int, int) {}

void BoardController::CageTile(int, int) {}

void BoardController::StoneTile(int, int) {}

void BoardController::BurnChip(int, int) {}

void BoardController::RobTile(int, int) {}

void BoardController::FlowerTile(int, int) {}

void BoardController::SetChip(int, int, int, bool, bool, int) {}

void BoardController::TornadoEffect() {}
