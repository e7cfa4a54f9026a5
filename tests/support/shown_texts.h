#pragma once
// The texts drawn while a recording lives, in drawing order: what a screen
// showed in the frames it ran meanwhile. One recording at a time.
#include <string>
#include <string_view>
#include <vector>

#include "ui/draw.h"

namespace shown {

inline std::vector<std::string>& texts() {
    static std::vector<std::string> all;
    return all;
}

struct Recording {
    Recording() {
        texts().clear();
        ui::setTextObserver([](std::string_view text) { texts().emplace_back(text); });
    }
    ~Recording() { ui::setTextObserver(nullptr); }
    Recording(const Recording&) = delete;
    Recording& operator=(const Recording&) = delete;

    // Whether a text drawn so far is exactly `text`.
    bool saw(const std::string& text) const {
        for (const std::string& t : texts())
            if (t == text) return true;
        return false;
    }
};

} // namespace shown
