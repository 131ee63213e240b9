#pragma once

namespace tevano {

// The main window's browser panes by role, in the order the form and its services keep them.
// Web1 the catalogue, Web2 the web player, Web3 and Web4 the history and local-file pages, Web5
// the side page, Web6 the statistics beacon, Web7 the player's ad page, Web8 the banner, Webso
// the search results.
namespace pane {
enum Role : int { Web1 = 0, Web2, Web3, Web4, Web5, Web6, Web7, Web8, Webso };
inline constexpr int kCount = 9;
inline constexpr const char* kNames[kCount] = {"Web1", "Web2", "Web3", "Web4", "Web5",
                                               "Web6", "Web7", "Web8", "Webso"};
}  // namespace pane

}  // namespace tevano
