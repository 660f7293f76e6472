// Makes the game's packaged sounds: `quillmere_soundgen OUTDIR` writes every effect and
// music loop as a WAV file under OUTDIR ("OUTDIR/Sounds/match.wav", ...). The build runs it;
// a sound designer replaces any of them by putting a file of the same name in data/.
#include <filesystem>
#include <iostream>

#include "tools/soundgen/Recipes.h"
#include "tools/soundgen/WavFile.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: quillmere_soundgen OUTDIR\n";
        return 2;
    }
    const std::filesystem::path out = argv[1];
    int written = 0;
    for (const auto& recipes : {soundgen::EffectRecipes(), soundgen::MusicRecipes()}) {
        for (const soundgen::Recipe& recipe : recipes) {
            const std::filesystem::path file = out / (recipe.path + ".wav");
            if (!soundgen::WriteWav(recipe.make(), file)) {
                std::cerr << "quillmere_soundgen: cannot write " << file << "\n";
                return 1;
            }
            ++written;
        }
    }
    std::cout << "quillmere_soundgen: " << written << " sounds in " << out << "\n";
    return 0;
}
