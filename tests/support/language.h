#pragma once
// A language for the length of a scope: English again after it, however the
// test leaves it.
#include "platform/i18n.h"

namespace harness {

struct Language {
    explicit Language(const char* code) { i18n::setLanguage(code); }
    ~Language() { i18n::setLanguage("en"); }
    Language(const Language&) = delete;
    Language& operator=(const Language&) = delete;
};

} // namespace harness
