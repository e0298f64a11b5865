#pragma once
// Preferences: strings and integers by key, kept in one SQLite file in the save folder.
//
// Durability: the file runs a WAL journal with synchronous=FULL and every write is its own
// transaction, so a crash at any moment leaves either the old or the new value of a key, and
// a write that has returned survives a power cut. The database file and its "-wal" file are
// one unit: nothing here (or anywhere else) copies, moves or deletes one of them alone.
//
// The store holds an exclusive lock on the file while it is open, so a second copy of the
// program cannot write the same preferences underneath the first one.
//
// Reads are served from an in-memory copy loaded at Open. Before Open, after Close, and after
// a failed Open (a file that is not a preferences database, or one that another program has
// locked) every call works on an in-memory store only; a failed Open logs an error and never
// overwrites or deletes the file it could not use.
#include <string>

namespace engine {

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
    // error log line, when the file cannot be used; the store then works in memory.
    static bool Open(const std::string& dbPath);
    // Closes the file; the store goes back to an empty in-memory store.
    static void Close();
    // True while the store is backed by an open database file.
    static bool IsPersistent();
};

// The default save folder: $XDG_DATA_HOME/rivertow, or ~/.local/share/rivertow, created if
// missing. A folder that cannot be created is logged; the path is returned anyway.
std::string DefaultSaveDir();

}  // namespace engine
