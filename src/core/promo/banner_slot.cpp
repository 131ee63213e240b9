#include "core/promo/banner_slot.h"

namespace tevano {

void Web8_NavigateError(BA1& form) {
    form.BannerAdState = 1;
    // A failed load is not followed by a finished one: hide the banner now.
    Web8_DownloadComplete(form);
}

void Web8_DownloadComplete(BA1& form) {
    if (form.BannerAdState == 1) form.video.BAD.Visible = false;
}

}  // namespace tevano
