#pragma once
// The texts the screens draw while one of these lives, as a player reads
// them: a test checks what a screen says, not where its pixels fall.
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "ui/draw.h"

namespace harness {

class ShownTexts {
public:
    ShownTexts() {
        texts().clear();
        ui::setTextObserver(&record);
    }
    ~ShownTexts() { ui::setTextObserver(nullptr); }
    ShownTexts(const ShownTexts&) = delete;
    ShownTexts& operator=(const ShownTexts&) = delete;

    const std::vector<std::string>& all() const { return texts(); }
    void clear() { texts().clear(); }
    // Whether `text` was drawn as a whole text.
    bool has(std::string_view text) const { return std::find(texts().begin(), texts().end(), text) != texts().end(); }
    // Whether some text drawn holds `part`.
    bool any(std::string_view part) const {
        return std::any_of(texts().begin(), texts().end(),
                           [&](const std::string& t) { return t.find(part) != std::string::npos; });
    }

private:
    static std::vector<std::string>& texts() {
        static std::vector<std::string> shown;
        return shown;
    }
    static void record(std::string_view text) { texts().emplace_back(text); }
};

} // namespace harness
