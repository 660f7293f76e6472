#pragma once

#include "level/LevelFile.h"

// The 33 members of a level file in their stored order, for every binding that reads or writes
// them all (the MS-NRBF stream, the JSON form), so that the order lives in one place. `File` is
// LevelFile or const LevelFile; the visitor has one method per kind of member.
template <class Visitor, class File>
void VisitLevelFields(Visitor& v, File& file) {
    auto& d = file.level;
    v.Int("boardDim", d.boardDim);
    v.BoolGrid("isTile", d.isTile);
    v.BoolGrid("chipCreator", d.chipCreator);
    v.BoolGrid("fruitsCatcher", d.fruitsCatcher);
    v.BoolGrid("grass", d.grass);
    v.BoolGrid("monsterTile", d.monsterTile);
    v.BoolGrid("greenTile", d.greenTile);
    v.IntGrid("chipId", d.chipId);
    v.IntGrid("gooLevel", d.gooLevel);
    v.IntGrid("boxLevel", d.boxLevel);
    v.IntGrid("stoneLevel", d.stoneLevel);
    v.IntGrid("chainLevel", d.chainLevel);
    v.IntGrid("jellyBlobLevel", d.jellyBlobLevel);
    v.QueueGrid("creatorQueue", d.creatorQueue, file.creatorQueueLayouts);
    v.IntList("availableChips", d.availableChips, file.availableChipsLayout);
    v.IntArray("objective1", d.objective1);
    v.IntArray("objective2", d.objective2);
    v.IntArray("objective3", d.objective3);
    v.Int("moves", d.moves);
    v.Int("star1", d.star1);
    v.Int("star2", d.star2);
    v.Int("star3", d.star3);
    v.Bool("shortFinisher", d.shortFinisher);
    v.Bool("generateFruits", d.generateFruits);
    v.Bool("generateBush", d.generateBush);
    v.Bool("generateMushrooms", d.generateMushrooms);
    v.Bool("generateThiefs", d.generateThiefs);
    v.Bool("haveMonster", d.haveMonster);
    v.Float("bushPropability", d.bushPropability);
    v.Float("mushroomsPropability", d.mushroomsPropability);
    v.Float("thiefsPropability", d.thiefsPropability);
    v.IntArray("thiefsParams", d.thiefsParams);
    v.IntArray("monsterParams", d.monsterParams);
}
