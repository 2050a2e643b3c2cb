#pragma once
// Small helpers over standard containers, used across the interface code.

#include <algorithm>
#include <vector>

class ListExtensions {
public:
    // The entry after element, wrapping from the last to the first; the first entry when
    // element is not in the list; null for an empty list.
    template <typename T>
    static const T* GetNextInCycle(const std::vector<T>& list, const T& element) {
        if (list.empty()) return nullptr;
        auto it = std::find(list.begin(), list.end(), element);
        if (it == list.end()) return &list.front();
        size_t next = (static_cast<size_t>(it - list.begin()) + 1) % list.size();
        return &list[next];
    }
};
