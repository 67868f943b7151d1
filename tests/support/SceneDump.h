#pragma once
// The whole widget tree of the game's scenes as text, one widget a line in draw order,
// so two versions of the scene data can be compared byte for byte: what the loader
// built (ids, kinds, parents, rectangles, texts, colours, sprites, slider bounds, shown
// flags, actions) and the style entries it was given.
#include <string>

namespace zentaro::testing {

// One scene file of assets/scenes/ ("main.json"), with the files it includes.
std::string sceneDump(const std::string& sceneFile);
// Every scene of the game: loading, main and StartMenu.
std::string allScenesDump();

}  // namespace zentaro::testing
