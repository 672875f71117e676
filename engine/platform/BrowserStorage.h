#pragma once

#include <string>

namespace Engine {

// In a browser the save folder lives in memory, mirrored to the page's IndexedDB; Flush
// copies what was just committed there, never after the save failed to load (the copy would
// replace it). Elsewhere the file system keeps it, and Flush is
// nothing. The page counts the copies made (Module.vornSaves) and the last failure.
struct BrowserStorage {
    static void Flush();
    // Why the page's storage cannot keep the save (it would not open or load, or a copy
    // failed: private mode, a full quota); empty while it keeps it, and off the browser.
    static std::string Failure();
};

}  // namespace Engine
