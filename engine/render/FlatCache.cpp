/*
 * Compares a 2D frame's item list with the one last drawn and answers which region differs. plan()
 * takes over the new boxes, clear colour and size at once, but the old item list stays until
 * commit(). A plan that is not drawn therefore has to be followed by forget(), or the next one
 * compares against a frame the cache does not hold.
 */
#include "engine/render/FlatCache.h"

namespace hf {

FlatCache::Plan FlatCache::plan(const std::vector<UiDrawList::Item>& items, std::vector<UiBox> bounds, Vec4 clear,
                                int width, int height) {
    Plan p;
    p.whole = !held_ || !(clear == clear_) || width != width_ || height != height_;
    if (!p.whole) {
        const std::size_t n0 = items_.size(), n1 = items.size();
        if (n0 == n1) {
            for (std::size_t i = 0; i < n1; ++i)
                if (!(items_[i] == items[i])) p.changed = p.changed.united(bounds_[i]).united(bounds[i]);
        } else {
            // An item inserted or removed: everything between the unchanged head and tail.
            std::size_t head = 0, tail = 0;
            while (head < n0 && head < n1 && items_[head] == items[head]) ++head;
            while (tail < n0 - head && tail < n1 - head && items_[n0 - 1 - tail] == items[n1 - 1 - tail]) ++tail;
            // With A B C becoming A X B C, head is 1 and tail is 2: no old box is added, and only
            // the new box of X.
            for (std::size_t i = head; i < n0 - tail; ++i) p.changed = p.changed.united(bounds_[i]);
            for (std::size_t i = head; i < n1 - tail; ++i) p.changed = p.changed.united(bounds[i]);
        }
    }
    pending_ = std::move(bounds);
    clear_ = clear;
    width_ = width;
    height_ = height;
    planWhole_ = p.whole;
    planChanged_ = !p.changed.empty();
    return p;
}

void FlatCache::commit(const std::vector<UiDrawList::Item>& items) {
    if (planWhole_ || planChanged_) items_ = items;
    bounds_ = pending_;
    held_ = true;
}

}  // namespace hf
