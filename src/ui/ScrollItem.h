#pragma once
// Base of every row of a recycled list (ScrollDrag). The list's binding callback fills the row with
// one data item and sets mIndex to that item's index; the list reads mIndex to know what it shows.
#include <functional>

#include "platform/engine/Behaviour.h"
#include "platform/ui/RectTransform.h"

namespace Brindle {

class ScrollItem : public Platform::Behaviour {
public:
    using OnUpdateItem = std::function<void(int index, ScrollItem* row)>;

    int mIndex() const { return mIndex_; }
    void SetmIndex(int index) { mIndex_ = index; }

    Platform::Ref<Platform::RectTransform> mRectTrm;  // the row's rectangle
    OnUpdateItem mOnUpdateItem;

    ~ScrollItem() override = default;

protected:
    ScrollItem() = default;
    // Takes the rectangle of its own object when the builder set none.
    void Awake() override {
        if (!mRectTrm) mRectTrm = transform().rectTransform();
    }

private:
    int mIndex_ = 0;
};

}  // namespace Brindle
