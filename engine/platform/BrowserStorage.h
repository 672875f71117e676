#pragma once

namespace Engine {

// In a browser the save folder lives in memory, mirrored to the page's IndexedDB; Flush
// copies what was just committed there. Elsewhere the file system keeps it, and Flush is
// nothing. The page counts the copies made (Module.vornSaves) and the last failure.
struct BrowserStorage {
    static void Flush();
};

}  // namespace Engine
