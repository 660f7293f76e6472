#pragma once

class Tile;

// Which hand powerup may be used on which tile. A tile passes when every rule that speaks of
// its state lets the powerup in:
//
//   tile state                        hammer  shuffler  infuse  clonner  rainbow
//   no chip                           (1)     no        no      no       no
//   box, jelly, ivy, stone, chain or  yes     yes       no      no       no
//     the monster's cover
//   rainbow, bush, fruit or coin      (2)     yes       no      no       no
//   liner or bomb                     yes     yes       no      yes      (3)
//   hedgehog                          yes     yes       yes     yes      no
//   gem                               yes     yes       yes     yes      yes
//
//   (1) only with ivy, a box, jelly or stone to break
//   (2) a fruit only inside a box, jelly, stone or ivy: a bare fruit is on its way down
//   (3) not the hedgehog's liners and bomb
class PowerupActivationTable {
public:
    static bool Allows(int powerupId, const Tile& tile);
};
