#pragma once
// What the barcode tests share: the folder of our libraries (and of the spy and the library without its
// entry), the current folder moved there for a test (the binding finds libraries on the search path, and
// the test program's own folder holds none), a canvas at 600 dpi, and a scratch folder holding some of the
// libraries; a database folder with the settings class registered.

#include "barcodes/BarcodeSettings.h"
#include "database/tests/DatabaseTestKit.h"
#include "framework/DrawContext.h"
#include "framework/tests/PixelTools.h"
#include "foundation/tests/TestKit.h"

#include <windows.h>

#include <string>

namespace barcodetest {

inline std::string LibraryFolder(const char* sub = "")
{
    std::string folder(BINARY_DIR "/plugins/barcodes");
    folder += sub;
    return folder;
}

class CurrentFolder {
public:
    explicit CurrentFolder(const std::string& folder)
    {
        GetCurrentDirectoryA(MAX_PATH, saved);
        SetCurrentDirectoryA(folder.c_str());
    }
    ~CurrentFolder() { SetCurrentDirectoryA(saved); }
    CurrentFolder(const CurrentFolder&) = delete;
    CurrentFolder& operator=(const CurrentFolder&) = delete;

private:
    char saved[MAX_PATH] = {};
};

// A scratch folder with copies of the named libraries of LibraryFolder().
struct LibrarySubset {
    testkit::ScratchFolder folder;
    explicit LibrarySubset(std::initializer_list<const char*> files)
    {
        for (const char* file : files) {
            const std::string from = LibraryFolder("/") + file;
            CopyFileA(from.c_str(), (folder / file).c_str(), FALSE);
        }
    }
};

// A scratch database folder that reads and writes barcode.brx.
class SettingsFolderTest : public dbtest::DatabaseFolderTest {
protected:
    void SetUp() override
    {
        DatabaseFolderTest::SetUp();
        static const bool registered = [] {
            RegisterBarcodeSettingsClass();
            return true;
        }();
        (void)registered;
    }
};

constexpr double Dpi = 600;

// A white canvas whose drawing context counts 600 dots per inch, as a printer at that resolution would.
struct Canvas {
    PixelCanvas pixels;
    DrawContext dc;
    Canvas(int width, int height) : pixels(width, height)
    {
        pixels.fill(RGB(255, 255, 255));
        dc.begin(pixels.dc);
        dc.setScale(Dpi / 25.4, Dpi / 25.4);
    }
    ~Canvas() { dc.end(); }
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    bool dark(int x, int y) const { return (pixels.at(x, y) & 0xFF) < 128; }
    int darkCount(const IntRect& r) const
    {
        int n = 0;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x)
                n += dark(x, y);
        return n;
    }
    bool samePixels(const Canvas& other) const
    {
        for (int y = 0; y < pixels.height; ++y)
            for (int x = 0; x < pixels.width; ++x)
                if (pixels.at(x, y) != other.pixels.at(x, y))
                    return false;
        return true;
    }
};

}  // namespace barcodetest
