/*
 * Sets the item's name label, which resizes itself when self-sizing.
 */
#include "core/mainwindow/player_area.h"

#include "core/mainwindow/label_caption.h"

namespace tevano {

void PlayerArea::SetItemName(const std::string& text) { SetLabelCaption(bo_name, text, m_metrics); }

}  // namespace tevano
