#pragma once
// What the E1 and E2 form tables share about their rows of boxes, texts and
// lines: each stands on one page of the form.
#include <vector>

namespace kestrana {

// The items standing on `page`, in table order.
template <class Item>
std::vector<const Item*> ItemsOnPage(const std::vector<Item>& items, int page) {
    std::vector<const Item*> out;
    for (const Item& item : items)
        if (item.page == page) out.push_back(&item);
    return out;
}

}  // namespace kestrana
