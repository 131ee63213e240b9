#pragma once

#include "core/form/control.h"

namespace tevano {

// The window's frame of panes: the client area `zz`; the left panel `l3` with the search bar
// `Pic3` (`soimg`, `soso`, `sok`) over the catalogue `l4`/`Pic1`/`Web1`, its search results
// `pso`/`Webso` and its waiting picture `w1`/`w2`; the right panel `l2`/`l5` (its pages are the
// list tabs'); the middle `l1`; and the hidden counter page `tj`/`Web6` and flag `ttt`.
struct PaneLayout {
    // The catalogue shows, with its error panel gone.
    void ShowCatalogue() {
        Pic1.Visible = true;
        w1.Visible = false;
    }
    // The search results show in the catalogue's place.
    void ShowSearchResults() {
        Pic1.Visible = false;
        pso.Visible = true;
        w1.Visible = false;
    }

    Control zz, l1, l2, l3, l4, l5, Pic1, Pic3, pso, w1, w2, soimg, soso, sok;
    Control tj, Web1, Web6, Webso, ttt;
};

}  // namespace tevano
