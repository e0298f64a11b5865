#pragma once
// Preferences: strings and integers by key, kept in one SQLite file in the save folder.
//
// Durability: the file runs a WAL journal with synchronous=NORMAL and every write is its own
// transaction, so a crash at any moment leaves either the old or the new value of a key, and
// a write that has returned survives the program being killed. A write does not wait for the
// disk (a sync can take tens of milliseconds on a busy disk, and saves run on the frame); a
// power cut may roll back the last writes, never tear one. Only the journal's checkpoints,
// about every thousand pages, sync. The database file and its "-wal" file are one unit:
// nothing here (or anywhere else) copies, moves or deletes one of them alone.
//
// The store holds an exclusive lock on the file while it is open, so a second copy of the
// program cannot write the same preferences underneath the first one.
//
// Reads are served from an in-memory copy loaded at Open. Before Open and after Close every
// call works on an in-memory store only. An Open that cannot use the file never overwrites or
// deletes it, logs an error, and does the best the file allows (see OpenState):
//   - a file that is not a preferences database: the store opens a fresh file beside it,
//     FreshPathFor(path), and keeps the player's progress there from then on;
//   - a file that cannot be written (a read-only file or folder): its values are read, and
//     the store goes on in memory;
//   - a file locked by another copy of the program: the store goes on in memory, empty.
#include <string>

namespace engine {

// What the last Open made of its file.
enum class OpenState {
    Closed,      // no Open yet, or closed since
    Persistent,  // the file is in use
    Fresh,       // the file is unreadable: a fresh file beside it is in use
    ReadOnly,    // the file's values were read; changes stay in memory
    Locked,      // another copy of the program holds the file; changes stay in memory
    Unusable,    // nothing could be read or opened; changes stay in memory
};

struct OpenReport {
    OpenState state = OpenState::Closed;
    std::string path;           // the file asked for
    std::string inUse;          // the file that takes the writes (empty when in memory)
    bool createdFresh = false;  // Fresh: the fresh file was made by this Open
    // True when progress made now is not kept past the end of the program.
    bool progressLost() const {
        return state == OpenState::ReadOnly || state == OpenState::Locked || state == OpenState::Unusable;
    }
};

class PlayerPrefs {
  public:
    static void SetString(const std::string& key, const std::string& v);
    // The stored string, or `def` when the key is absent or holds an integer.
    static std::string GetString(const std::string& key, const std::string& def = "");
    static void SetInt(const std::string& key, int v);
    // The stored integer, or `def` when the key is absent or holds a string.
    static int GetInt(const std::string& key, int def = 0);
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    // Every write is already on disk when it returns; Save folds the journal into the main
    // file (a checkpoint) so the journal does not keep growing.
    static void Save();

    // Opens (creating if missing) the preferences database at `dbPath` and loads it. Values
    // set in memory before Open are replaced by the file's contents. Returns false, with an
    // error log line, when that file cannot be used as it is; LastOpen() tells what the store
    // made of it instead.
    static bool Open(const std::string& dbPath);
    static OpenReport LastOpen();
    // "prefs.db" -> "prefs.fresh.db": where the progress goes while "prefs.db" is unreadable.
    static std::string FreshPathFor(const std::string& dbPath);
    // Closes the file; the store goes back to an empty in-memory store.
    static void Close();
    // True while the store is backed by an open database file.
    static bool IsPersistent();

    // Writes made while a Group lives share one transaction, written and synced once when the
    // outermost group ends: a crash keeps all of them or none. For writes that belong together
    // (the first start's defaults, say); a group inside another joins it. Reads see the new
    // values at once, as always.
    class Group {
      public:
        Group();
        ~Group();
        Group(const Group&) = delete;
        Group& operator=(const Group&) = delete;
    };
};

// The default save folder: $XDG_DATA_HOME/rivertow, or ~/.local/share/rivertow, created if
// missing. A folder that cannot be created is logged; the path is returned anyway.
std::string DefaultSaveDir();

}  // namespace engine
