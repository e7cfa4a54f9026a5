#pragma once
// The texts a screen draws, in drawing order, for tests that read what the
// player would read. One recording at a time.
#include <string>
#include <string_view>
#include <vector>

#include "ui/draw.h"

namespace textrec {

inline std::vector<std::string>& drawn() {
    static std::vector<std::string> texts;
    return texts;
}

struct Recording {
    Recording() {
        drawn().clear();
        ui::setTextObserver([](std::string_view text) { drawn().emplace_back(text); });
    }
    ~Recording() { ui::setTextObserver(nullptr); }
    Recording(const Recording&) = delete;
    Recording& operator=(const Recording&) = delete;

    void clear() { drawn().clear(); }
    const std::vector<std::string>& texts() const { return drawn(); }
    // Whether one drawn text holds `part`.
    bool shows(std::string_view part) const {
        for (const std::string& text : drawn()) {
            if (text.find(part) != std::string::npos) return true;
        }
        return false;
    }
};

} // namespace textrec
