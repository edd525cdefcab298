/*
 * Turns the end of a drag into a target page and glides the content there. OnEndDrag picks the
 * page and GoToPage clamps it and sets settling_; LateUpdate then closes the gap frame by frame
 * and reports the page. It replaces the base LateUpdate, so the inertia glide does not run here.
 */
#include "engine/gui/PageView.h"

#include "engine/gui/RectTransform.h"
#include "engine/loop/Time.h"
#include "engine/object/GameObject.h"

#include <algorithm>
#include <cmath>

namespace engine {

PageView::PageView() {
    vertical = false;
    inertia = false;
}

int PageView::pageCount() const {
    int n = 0;
    if (RectTransform* c = content.get())
        for (Transform* child : c->children())
            n += child->gameObject()->activeSelf();
    return n;
}

float PageView::PageX(int page) {
    // The content's left edge (viewport units) that shows the page.
    Bounds b = bounds();
    // With the view at -200 and 400 wide, page 2 puts the content's left edge at -1000.
    return b.view.x - static_cast<float>(page) * b.view.width;
}

void PageView::GoToPage(int page, bool animate) {
    int n = pageCount();
    if (n == 0)
        return;
    page_ = std::clamp(page, 0, n - 1);
    settling_ = true;
    if (!animate) {
        MoveContent({PageX(page_) - bounds().content.x, 0});
        // Settles in this same call, callback included, unless a drag is in progress.
        LateUpdate();
    }
}

void PageView::OnBeginDrag(PointerEventData& e) {
    ScrollRect::OnBeginDrag(e);
    settling_ = false;
    dragStartX_ = bounds().content.x;
}

void PageView::OnEndDrag(PointerEventData& e) {
    ScrollRect::OnEndDrag(e);
    Bounds b = bounds();
    // Content dragged left gives a negative distance and leads to the next page: at 400 wide and a
    // threshold of 0.15, more than 60 units is enough.
    float moved = b.content.x - dragStartX_;
    int next = page_;
    if (b.view.width > 0 &&
        (std::fabs(moved) > swipeThreshold * b.view.width || std::fabs(velocity_.x) > flickSpeed))
        next += (moved != 0 ? moved : velocity_.x) < 0 ? 1 : -1;
    velocity_ = {};
    GoToPage(next, true);
}

void PageView::LateUpdate() {
    if (!settling_ || dragging_)
        return;
    float gap = PageX(page_) - bounds().content.x;
    if (std::fabs(gap) > 0.5f) {
        // At rate 12 and a 1/60 s frame, a fifth of the gap is closed; the cap at 1 stops a long
        // frame from overshooting.
        float step = gap * std::min(1.f, snapRate * Time::unscaledDeltaTime());
        MoveContent({step, 0});
        return;
    }
    MoveContent({gap, 0});
    // Cleared before the callback so that a handler can start another GoToPage. The callback also
    // comes after springing back to the same page.
    settling_ = false;
    onPageChanged.Invoke(page_);
}

} // namespace engine
