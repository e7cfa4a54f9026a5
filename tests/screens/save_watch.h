#pragma once
// What the frame had drawn when the game saved. A screen settles a click
// after it has drawn its frame, so the data never changes under a frame
// half drawn: the picture at the moment of the save is then the frame's
// whole picture. While a SaveWatch lives it keeps the overlay of the
// harness as it stood at the last save; a failure may be asked of the
// writer too.
#include <cairo.h>

#include <string>
#include <vector>

#include "platform/storage_detail.h"
#include "tests/support/screen_harness.h"

namespace savetest {

class SaveWatch {
public:
    // failWith: the errno every write fails with (0: they go through).
    explicit SaveWatch(harness::ScreenHarness& h, int failWith = 0) {
        surface() = h.overlay();
        error() = failWith;
        shot().clear();
        savesRef() = 0;
        store::detail::writeProbe = &probe;
    }
    ~SaveWatch() {
        store::detail::writeProbe = nullptr;
        surface() = nullptr;
    }
    SaveWatch(const SaveWatch&) = delete;
    SaveWatch& operator=(const SaveWatch&) = delete;

    void failWith(int err) { error() = err; }
    int saves() const { return savesRef(); }
    // Whether the overlay now (after the frame) is what it was at the last
    // save: nothing was drawn after it.
    bool savedAfterDrawing() const {
        if (shot().empty()) return false;
        return shot() == pixels(surface());
    }

private:
    static std::vector<unsigned char> pixels(cairo_surface_t* s) {
        cairo_surface_flush(s);
        const unsigned char* data = cairo_image_surface_get_data(s);
        const std::size_t n = static_cast<std::size_t>(cairo_image_surface_get_stride(s)) *
                              static_cast<std::size_t>(cairo_image_surface_get_height(s));
        return std::vector<unsigned char>(data, data + n);
    }
    static int probe(const std::string&) {
        ++savesRef();
        shot() = pixels(surface());
        return error();
    }
    static cairo_surface_t*& surface() {
        static cairo_surface_t* s = nullptr;
        return s;
    }
    static int& error() {
        static int e = 0;
        return e;
    }
    static int& savesRef() {
        static int n = 0;
        return n;
    }
    static std::vector<unsigned char>& shot() {
        static std::vector<unsigned char> v;
        return v;
    }
};

} // namespace savetest
