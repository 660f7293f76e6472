// Where a monster's attack strikes: the cells each kind may take, drawn at random.
#include "board/BoardController.h"

std::vector<TilePosition> BoardController::GetTilesToGlit(int) {
    return {};
}

std::vector<TilePosition> BoardController::GetTilesToFroze(int) {
    return {};
}

std::vector<TilePosition> BoardController::GetTilesToCage(int) {
    return {};
}

std::vector<TilePosition> BoardController::GetTilesToStone(int) {
    return {};
}

std::vector<TilePosition> BoardController::GetTilesToBurnFlower(int) {
    return {};
}

std::vector<TilePosition> BoardController::GetTilesToRob(int) {
    return {};
}

std::vector<TilePosition> BoardController::GetTilesToFlower(int) {
    return {};
}

std::vector<TilePosition> BoardController::GetTilesToSwapFruits() {
    return {};
}
