#pragma once

#include "engine/gui/ScrollRect.h"

namespace engine {

// A sideways scroll view of pages as wide as the viewport (the content's active children). A swipe
// past swipeThreshold of a page (or a quick flick) turns one page; a shorter one springs back. The
// view then glides to the page and, once it has settled there, tells onPageChanged.
class PageView : public ScrollRect {
public:
    PageView();

    float swipeThreshold = 0.15f; // of a page's width
    float flickSpeed = 800;       // viewport units a second that turn a page whatever the distance
    float snapRate = 12;          // how fast the glide closes in, per second
    UIEvent<int> onPageChanged;

    int pageCount() const;
    int currentPage() const { return page_; }
    bool isSettling() const { return settling_; }
    // Glides to the page (jumps there without `animate`); the callback comes when it settles.
    void GoToPage(int page, bool animate = true);

    void OnBeginDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;
    void LateUpdate() override;

private:
    float PageX(int page);
    int page_ = 0;
    bool settling_ = false;
    float dragStartX_ = 0;
};

} // namespace engine
