#pragma once
// The vertical list of the team room and the team search. It is the common recycled list (rows
// created to fill the view, then re-bound as it scrolls) with three differences: it takes no drags
// itself (the team page hands it the vertical drags of the lobby's page strip), it brakes a glide
// at 5, and it can jump to the end of a list of rooms' rows after rows were added.
//
//   list->SetItems(count, [this](int index, ScrollItem* row) { ...bind, set row height and mIndex... });
//   list->SetForcePosition(false, 1);   // one record appended: count it and show the end
#include "ui/ScrollDrag.h"

namespace Brindle {

class Scrolldrag_TeamLobby : public RecycledList {
public:
    // The end positions assume the room's rows of 152 in a view 676.4 high.
    static constexpr float kRowHeight = 152;
    static constexpr float kViewHeight = 676.4f;
    static constexpr float kOffsetOfFive = 69;

    Scrolldrag_TeamLobby() {
        dragRes = 5;
        keepFirstLastRow_ = true;
        rowsMayBeEmpty_ = true;
    }

    // maxCount grows by plusCount; the content moves to the end of the list (clamped there).
    void SetForcePosition(bool moveUP, int plusCount);
};

}  // namespace Brindle
