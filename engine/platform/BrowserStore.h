#pragma once
// BrowserStore: in the browser, the data folder lives in memory and is mirrored into the page's
// persistent store (IndexedDB, mounted by app/web/pre.js before the program starts). flush()
// copies the folder out after every change of a file in it. Does nothing on the desktop.

namespace hf {

class BrowserStore {
public:
    // Starts copying the mounted folders to the persistent store; a flush asked for while one
    // runs is done once that one ends, so the last write always reaches the store.
    static void flush();
};

}  // namespace hf
