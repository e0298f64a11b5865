/*
 * Tests a key-value store against real SQLite files: what survives a reopen, what Open does with a
 * broken, unwritable or locked file, and whether values stay whole when the process is killed. The
 * store is static, so the fixture closes it before and after a test, and Close followed by Open
 * makes later reads come from disk. Scenarios that need another user or a sudden death run in
 * forked children, which answer by exit status, signal or pipe; the parent then inspects the same
 * file. The end covers where the save folder is placed.
 */
#include "platform/PlayerPrefs.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "platform/Log.h"

namespace fs = std::filesystem;
using engine::PlayerPrefs;

namespace {

// Binary mode keeps the bytes as they are, so two results can be compared exactly. A file that
// cannot be opened gives an empty string.
std::string readBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Truncating drops the old content first, so a shorter text leaves no tail of the previous one
// behind.
void writeBytes(const fs::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A fresh folder per test; the database and its journal are removed together with it.
class PlayerPrefsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Begins with an empty in-memory store, whatever an earlier test in this process left
        // open.
        PlayerPrefs::Close();
        std::string tmpl = (fs::temp_directory_path() / "rivertow-prefs-XXXXXX").string();
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        dir_ = tmpl;
        path_ = (dir_ / "prefs.db").string();
        engine::Log::StartCapture();
    }
    void TearDown() override {
        engine::Log::StopCapture();
        // Closed before the folder is deleted, so that no connection stays open on a removed file.
        PlayerPrefs::Close();
        fs::remove_all(dir_);
    }

    // Closes and reopens the file, so reads come from disk.
    void reopen() {
        PlayerPrefs::Close();
        ASSERT_TRUE(PlayerPrefs::Open(path_));
    }

    fs::path dir_;
    std::string path_;
};

TEST_F(PlayerPrefsTest, WorksInMemoryBeforeOpen) {
    EXPECT_FALSE(PlayerPrefs::IsPersistent());
    PlayerPrefs::SetString("name", "tug");
    PlayerPrefs::SetInt("GDPR", 1);
    EXPECT_EQ(PlayerPrefs::GetString("name"), "tug");
    EXPECT_EQ(PlayerPrefs::GetInt("GDPR"), 1);
    EXPECT_TRUE(PlayerPrefs::HasKey("name"));
    PlayerPrefs::DeleteKey("name");
    EXPECT_FALSE(PlayerPrefs::HasKey("name"));
    PlayerPrefs::DeleteAll();
    EXPECT_FALSE(PlayerPrefs::HasKey("GDPR"));
    EXPECT_FALSE(fs::exists(path_));
}

TEST_F(PlayerPrefsTest, ValuesSurviveReopen) {
    ASSERT_TRUE(PlayerPrefs::Open(path_));
    EXPECT_TRUE(PlayerPrefs::IsPersistent());

    const std::string big(200 * 1024, 'x');
    // The explicit length keeps the NUL and the letter after it; built from the literal alone, the
    // string would end at "a".
    const std::string withNul("a\0b", 3);
    struct Str {
        const char* key;
        std::string value;
    };
    // Values that could get lost on the way into SQL and back: empty text, multi-byte characters,
    // an embedded NUL, quotes that would end a literal, and 200 KB that spans many database pages.
    // The last entry shows that the empty string is a valid key.
    const std::vector<Str> strings = {
        {"empty", ""},
        {"utf8", "Привет, буксир ⚓"},
        {"nul", withNul},
        {"big", big},
        {"quote'key\"; DROP TABLE prefs; --", "value'with\"quotes"},
        {"", "empty key"},
    };
    const std::vector<std::pair<const char*, int>> ints = {
        {"zero", 0}, {"neg", -7}, {"min", INT_MIN}, {"max", INT_MAX}};
    for (const auto& s : strings) PlayerPrefs::SetString(s.key, s.value);
    for (const auto& [k, v] : ints) PlayerPrefs::SetInt(k, v);

    reopen();
    for (const auto& s : strings) {
        EXPECT_TRUE(PlayerPrefs::HasKey(s.key)) << s.key;
        // The non-empty default makes sure that a stored empty string comes back as itself and is
        // not taken for a missing value.
        EXPECT_EQ(PlayerPrefs::GetString(s.key, "default"), s.value) << s.key;
    }
    // 99 is none of the stored numbers, so a lost key cannot pass unnoticed.
    for (const auto& [k, v] : ints) EXPECT_EQ(PlayerPrefs::GetInt(k, 99), v) << k;
}

TEST_F(PlayerPrefsTest, MissingKeysAndWrongKindsGiveTheDefault) {
    ASSERT_TRUE(PlayerPrefs::Open(path_));
    PlayerPrefs::SetString("text", "12");
    PlayerPrefs::SetInt("number", 12);
    reopen();
    EXPECT_FALSE(PlayerPrefs::HasKey("absent"));
    EXPECT_EQ(PlayerPrefs::GetString("absent"), "");
    EXPECT_EQ(PlayerPrefs::GetString("absent", "fallback"), "fallback");
    EXPECT_EQ(PlayerPrefs::GetInt("absent"), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("absent", 1), 1);
    // A key holds one kind of value; reading it as the other kind gives the default.
    EXPECT_EQ(PlayerPrefs::GetInt("text", -1), -1);
    EXPECT_EQ(PlayerPrefs::GetString("number", "none"), "none");
    // Writing the other kind replaces the value.
    PlayerPrefs::SetInt("text", 5);
    reopen();
    EXPECT_EQ(PlayerPrefs::GetInt("text"), 5);
    EXPECT_EQ(PlayerPrefs::GetString("text", "none"), "none");
}

TEST_F(PlayerPrefsTest, DeletesReachTheFile) {
    ASSERT_TRUE(PlayerPrefs::Open(path_));
    PlayerPrefs::SetString("save", "{}");
    PlayerPrefs::SetInt("cons", -1);
    PlayerPrefs::SetInt("GDPR", 1);
    PlayerPrefs::DeleteKey("cons");
    // Deleting a key that does not exist has to pass quietly and leave the others alone.
    PlayerPrefs::DeleteKey("never-set");
    reopen();
    EXPECT_FALSE(PlayerPrefs::HasKey("cons"));
    EXPECT_EQ(PlayerPrefs::GetString("save"), "{}");
    PlayerPrefs::DeleteAll();
    reopen();
    EXPECT_FALSE(PlayerPrefs::HasKey("save"));
    EXPECT_FALSE(PlayerPrefs::HasKey("GDPR"));
    // The store stays usable after clearing.
    PlayerPrefs::SetInt("GDPR", 1);
    PlayerPrefs::Save();
    reopen();
    EXPECT_EQ(PlayerPrefs::GetInt("GDPR"), 1);
}

TEST_F(PlayerPrefsTest, OpenReplacesValuesSetInMemoryAndCloseForgetsThem) {
    ASSERT_TRUE(PlayerPrefs::Open(path_));
    PlayerPrefs::SetString("save", "on disk");
    // Close empties the view in memory as well, so the key is gone although the file still has it.
    // What is set from here until the next Open lives in memory only and is dropped, not merged,
    // when the file is opened.
    PlayerPrefs::Close();
    EXPECT_FALSE(PlayerPrefs::HasKey("save"));
    PlayerPrefs::SetString("save", "in memory");
    PlayerPrefs::SetInt("early", 1);
    ASSERT_TRUE(PlayerPrefs::Open(path_));
    EXPECT_EQ(PlayerPrefs::GetString("save"), "on disk");
    EXPECT_FALSE(PlayerPrefs::HasKey("early"));
}

// Builds a sound preferences database holding a 200 KB value, with everything folded into
// the main file (Close checkpoints), and returns its bytes.
std::string soundDatabase(const std::string& path) {
    // EXPECT, because the ASSERT macros return without a value and cannot be used in a function
    // that returns a string.
    EXPECT_TRUE(PlayerPrefs::Open(path));
    PlayerPrefs::SetString("save", std::string(200 * 1024, 's'));
    PlayerPrefs::SetInt("GDPR", 1);
    PlayerPrefs::Close();
    EXPECT_FALSE(fs::exists(path + "-wal"));
    return readBytes(path);
}

// The page size a database header declares (bytes 16-17, big-endian; 1 means 65536).
size_t pageSize(const std::string& db) {
    // Going through unsigned char keeps bytes of 0x80 and above from turning negative. Bytes 0x10
    // 0x00 give 16 << 8 = 4096. The text must hold at least 18 bytes.
    const size_t v = (static_cast<unsigned char>(db[16]) << 8) | static_cast<unsigned char>(db[17]);
    return v == 1 ? 65536 : v;
}

// Each case goes through two runs. In the first, Open meets the broken bytes and creates the fresh
// file; in the second it finds that file and goes on with it. After both, the broken file must
// still be the same byte for byte.
TEST_F(PlayerPrefsTest, BrokenFileIsLeftUntouchedAndProgressGoesToAFreshFileBesideIt) {
    struct Case {
        const char* name;
        // Turns the bytes of a sound database into broken ones; the cases that are not built from
        // a database ignore the argument. Lambdas without captures convert to this plain function
        // pointer.
        std::string (*make)(const std::string& sound);
    };
    // The truncated case keeps two and a half pages, 10240 bytes when a page has 4096, so the
    // header is intact while pages it counts on are gone.
    const Case cases[] = {
        {"text file", [](const std::string&) { return std::string("{\"save\": \"an old JSON save\"}\n"); }},
        {"random bytes",
         [](const std::string&) {
             std::string b(8192, '\0');
             // Computed from the index instead of drawn at random, so every run tests the same
             // bytes.
             for (size_t i = 0; i < b.size(); ++i) b[i] = static_cast<char>((i * 2654435761u) >> 13);
             return b;
         }},
        {"truncated database",
         [](const std::string& sound) { return sound.substr(0, pageSize(sound) * 5 / 2); }},
        {"garbage inside the table",
         [](const std::string& sound) {
             std::string b = sound;
             // The first page, with the header and the schema, stays as it is. The file therefore
             // still looks like a database, and the damage shows only when the pages behind it are
             // read.
             for (size_t i = pageSize(sound); i < 3 * pageSize(sound); ++i) b[i] = static_cast<char>(0xA5);
             return b;
         }},
    };
    const std::string sound = soundDatabase(path_);
    // The garbage case overwrites bytes up to the end of the third page, so the sound file has to
    // be longer than that.
    ASSERT_GT(sound.size(), 3 * pageSize(sound));
    const std::string fresh = PlayerPrefs::FreshPathFor(path_);
    EXPECT_EQ(fresh, (dir_ / "prefs.fresh.db").string());

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string broken = c.make(sound);
        writeBytes(path_, broken);
        // Without this, the error logged for an earlier case would satisfy the log check of this
        // one.
        engine::Log::ClearCaptured();

        // Open returns false because the requested file is not the one in use, yet the store is
        // persistent. LastOpen tells the rest: where values go now, and that progress is not lost.
        EXPECT_FALSE(PlayerPrefs::Open(path_));
        engine::OpenReport r = PlayerPrefs::LastOpen();
        EXPECT_EQ(r.state, engine::OpenState::Fresh);
        EXPECT_TRUE(r.createdFresh);
        EXPECT_EQ(r.inUse, fresh);
        EXPECT_FALSE(r.progressLost());
        EXPECT_TRUE(PlayerPrefs::IsPersistent());
        EXPECT_TRUE(engine::Log::CapturedContains(path_ + " is not a readable preferences database",
                                                  engine::LogLevel::Error));
        EXPECT_FALSE(PlayerPrefs::HasKey("save"));

        PlayerPrefs::SetString("save", "new state");
        PlayerPrefs::SetInt("GDPR", 1);
        PlayerPrefs::DeleteKey("GDPR");
        EXPECT_EQ(PlayerPrefs::GetString("save"), "new state");
        PlayerPrefs::Save();
        PlayerPrefs::Close();
        EXPECT_EQ(readBytes(path_), broken);
        EXPECT_FALSE(fs::exists(path_ + "-wal"));

        // The next run goes on with the fresh file; the broken one stays as it was.
        EXPECT_FALSE(PlayerPrefs::Open(path_));
        r = PlayerPrefs::LastOpen();
        EXPECT_EQ(r.state, engine::OpenState::Fresh);
        // This flag tells the two runs apart: it is true only for the Open that made the fresh
        // file.
        EXPECT_FALSE(r.createdFresh);
        EXPECT_EQ(PlayerPrefs::GetString("save"), "new state");
        EXPECT_FALSE(PlayerPrefs::HasKey("GDPR"));
        PlayerPrefs::Close();
        EXPECT_EQ(readBytes(path_), broken);
        fs::remove(fresh);  // the next case starts without one
    }
}

// Runs check() as an unprivileged user when the tests run as root (root writes through
// file permissions); true when it held.
bool asUnprivileged(const std::function<bool()>& check) {
    // When run as root, the check happens in a child, so whatever it changes in memory, the store
    // and the captured log included, is gone with that child. Only the verdict comes back.
    if (geteuid() != 0) return check();
    const pid_t pid = fork();
    if (pid < 0) return false;
    if (pid == 0) {
        engine::Log::SetConsole(false);
        // The group is dropped before the user, since after setuid the process would no longer
        // have the right to change its group. _exit leaves out the exit handlers and buffered
        // output inherited from the parent. Status 0 means that both drops and the check
        // succeeded.
        _exit(setgid(65534) == 0 && setuid(65534) == 0 && check() ? 0 : 1);
    }
    int status = 0;
    // A child that crashed or was killed counts as a failure, because WIFEXITED is false for it.
    return waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// A file or folder that cannot be written: the values in it are read (the player sees the
// existing save), changes stay in memory, and nothing on disk changes.
TEST_F(PlayerPrefsTest, UnwritableFileOrFolderIsReadAndLeftAsItIs) {
    for (const bool folder : {false, true}) {
        SCOPED_TRACE(folder ? "read-only folder" : "read-only file");
        PlayerPrefs::Close();
        fs::remove(path_);
        ASSERT_TRUE(PlayerPrefs::Open(path_));
        PlayerPrefs::SetString("save", "the existing save");
        PlayerPrefs::SetInt("GDPR", 1);
        PlayerPrefs::Close();
        const std::string before = readBytes(path_);
        ASSERT_FALSE(fs::exists(path_ + "-wal"));
        const fs::perms readOnly = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
        const fs::perms exec = fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec;
        if (folder) {
            fs::permissions(path_, fs::perms::all);  // only the folder is protected
            // mkdtemp gives access to the owner alone, so both branches open the folder to others;
            // otherwise the unprivileged user could not reach the file at all. The execute bits
            // stay, as a folder needs them for its entries to be opened.
            fs::permissions(dir_, readOnly | exec);
        } else {
            fs::permissions(dir_, fs::perms::all);  // only the file is protected
            fs::permissions(path_, readOnly);
        }

        // The findings are gathered in bools, because a failed EXPECT inside a forked child would
        // not reach the parent's test result. The log is printed from in here for the same reason.
        EXPECT_TRUE(asUnprivileged([&] {
            const bool opened = PlayerPrefs::Open(path_);
            const engine::OpenReport r = PlayerPrefs::LastOpen();
            const bool read =
                PlayerPrefs::GetString("save") == "the existing save" && PlayerPrefs::GetInt("GDPR") == 1;
            PlayerPrefs::SetString("save", "new");
            const bool inMemory = PlayerPrefs::GetString("save") == "new";
            PlayerPrefs::Close();
            const bool held =
                !opened && r.state == engine::OpenState::ReadOnly && r.progressLost() && read && inMemory &&
                engine::Log::CapturedContains(path_ + " cannot be written", engine::LogLevel::Error);
            if (!held)
                for (const auto& l : engine::Log::Captured())
                    std::fprintf(stderr, "  log: %s\n", l.text.c_str());
            return held;
        }));
        // Write access is restored so that the next round and TearDown can delete the file again.
        fs::permissions(dir_, fs::perms::owner_all);
        fs::permissions(path_, fs::perms::owner_read | fs::perms::owner_write);
        EXPECT_EQ(readBytes(path_), before);
        EXPECT_FALSE(fs::exists(path_ + "-wal"));
        EXPECT_FALSE(fs::exists(PlayerPrefs::FreshPathFor(path_)));
    }
}

// An open connection that holds the file the way a second copy of the program would.
struct Holder {
    sqlite3* db = nullptr;
    explicit Holder(const std::string& path) {
        EXPECT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
        // In exclusive mode SQLite keeps its locks after a transaction ends, so the file stays
        // locked from here until the connection is closed.
        exec(
            "PRAGMA locking_mode=EXCLUSIVE; PRAGMA journal_mode=WAL;"
            "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value NOT NULL);"
            "INSERT OR REPLACE INTO prefs VALUES ('save', 'held');");
    }
    // Closing releases the lock, so the scope of the Holder sets how long the file is held.
    ~Holder() { sqlite3_close(db); }
    int exec(const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }
};

TEST_F(PlayerPrefsTest, LockedFileIsLeftToItsHolder) {
    {
        Holder holder(path_);
        EXPECT_FALSE(PlayerPrefs::Open(path_));
        EXPECT_FALSE(PlayerPrefs::IsPersistent());
        EXPECT_EQ(PlayerPrefs::LastOpen().state, engine::OpenState::Locked);
        EXPECT_TRUE(PlayerPrefs::LastOpen().progressLost());
        EXPECT_TRUE(engine::Log::CapturedContains("locked", engine::LogLevel::Error));
        // The store still works in memory. Reading "held" after the later Open proves that this
        // value never reached the disk.
        PlayerPrefs::SetString("save", "mine");
        EXPECT_EQ(PlayerPrefs::GetString("save"), "mine");
        PlayerPrefs::Close();
        // The holder's lock and data are intact: it can still write.
        EXPECT_EQ(holder.exec("INSERT OR REPLACE INTO prefs VALUES ('after', 2)"), SQLITE_OK);
    }
    ASSERT_TRUE(PlayerPrefs::Open(path_));
    EXPECT_EQ(PlayerPrefs::GetString("save"), "held");
    EXPECT_EQ(PlayerPrefs::GetInt("after"), 2);
}

// Here the roles are turned round: the store has the file and a plain SQLite connection tries to
// write. That connection has no busy timeout, so the refusal comes back at once.
TEST_F(PlayerPrefsTest, OpenStoreKeepsOtherWritersOut) {
    ASSERT_TRUE(PlayerPrefs::Open(path_));
    PlayerPrefs::SetString("save", "first copy");
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path_.c_str(), &other), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(other, "INSERT OR REPLACE INTO prefs VALUES ('save', 'second copy')", nullptr,
                           nullptr, nullptr),
              SQLITE_BUSY);
    // Closed before reopen(), so that this connection cannot stand in the way when the store takes
    // the file again.
    sqlite3_close(other);
    reopen();
    EXPECT_EQ(PlayerPrefs::GetString("save"), "first copy");
}

// --- Crash safety -----------------------------------------------------------------------

constexpr size_t kPayload = 200 * 1024;

// Each byte is mixed in by xor and the hash is then multiplied, so the order of the bytes counts
// as well as their values. Unsigned overflow wraps by definition, which the multiplication relies
// on.
std::uint64_t fnv1a(const char* p, size_t n) {
    std::uint64_t h = 1469598103934665603ULL;
    for (size_t i = 0; i < n; ++i) h = (h ^ static_cast<unsigned char>(p[i])) * 1099511628211ULL;
    return h;
}

// "seq=<n> sum=<checksum>\n" followed by 200 KB derived from n.
std::string makeBlob(int seq) {
    std::string payload(kPayload, '\0');
    // Seeded by seq alone, so the same number gives the same payload and blobSeq can rebuild it
    // for comparison. x >> 59 keeps the top five bits, 0 to 31, and % 26 maps them to a letter: 27
    // gives 'b'. With letters only, the first newline is sure to end the header.
    std::uint64_t x = static_cast<std::uint64_t>(seq) * 0x9E3779B97F4A7C15ULL + 1;
    for (char& c : payload) {
        x = x * 6364136223846793005ULL + 1442695040888963407ULL;
        c = static_cast<char>('a' + (x >> 59) % 26);
    }
    return "seq=" + std::to_string(seq) + " sum=" + std::to_string(fnv1a(payload.data(), payload.size())) +
           "\n" + payload;
}

// The sequence number of a whole blob; nullopt when it is not one that makeBlob wrote.
std::optional<int> blobSeq(const std::string& blob) {
    // The checks run from cheap to strict: header form, payload length, checksum, then a
    // comparison with the rebuilt blob. The length comes before the checksum, so fnv1a never reads
    // past the end.
    int seq = 0;
    unsigned long long sum = 0;
    if (std::sscanf(blob.c_str(), "seq=%d sum=%llu\n", &seq, &sum) != 2) return std::nullopt;
    const size_t body = blob.find('\n');
    if (body == std::string::npos || blob.size() - body - 1 != kPayload) return std::nullopt;
    if (fnv1a(blob.data() + body + 1, kPayload) != sum) return std::nullopt;
    if (blob != makeBlob(seq)) return std::nullopt;
    return seq;
}

// Child: writes counter n, then blob n, then reports n on the pipe, for ever.
[[noreturn]] void writer(const std::string& path, int reportFd) {
    // Runs in a forked child and must not return into the test framework, so each way out is
    // _exit: 3 when the store does not open, 4 when a report cannot be sent.
    engine::Log::SetConsole(false);
    if (!PlayerPrefs::Open(path)) _exit(3);
    // Goes on from the counter in the file, so the numbers keep rising from round to round. A new
    // file has no counter, which reads as 0 and makes the first n 1.
    for (int n = PlayerPrefs::GetInt("counter") + 1; n < INT_MAX; ++n) {
        PlayerPrefs::SetInt("counter", n);
        PlayerPrefs::SetString("blob", makeBlob(n));
        if (n % 10 == 0) PlayerPrefs::Save();
        // Sent only after both writes have returned, so the parent may demand every reported
        // number back. A write this small to a pipe is atomic, so a kill cannot leave half a
        // number.
        if (write(reportFd, &n, sizeof n) != sizeof n) _exit(4);
    }
    _exit(0);
}

// All rounds work on one file. The parent's store is closed whenever it forks, because an open
// SQLite connection must not be carried across a fork and the child needs the file for itself.
TEST_F(PlayerPrefsTest, KilledWriterLeavesWholeValues) {
    int committed = 0;  // the highest n the writer reported as fully written
    for (int round = 0; round < 100; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            close(fds[0]);
            writer(path_, fds[1]);
        }
        // The parent has to give up its own copy of the write end, or its reads would never meet
        // the end of the pipe. The loop after the kill depends on that: it collects the reports
        // still waiting in the pipe and then stops.
        close(fds[1]);

        // Let the writer finish 0 to 4 rounds, then run on for a varied stretch of its next
        // write (or of its open and recovery) before the kill.
        int n = 0;
        // Round 7 waits for 7 % 5 = 2 reports. Round 5 waits for none, so its kill may fall while
        // the child is still opening the file.
        for (int want = round % 5; want > 0 && read(fds[0], &n, sizeof n) == sizeof n; --want) committed = n;
        // volatile keeps the compiler from removing a loop whose only use is the time it takes.
        // Round 1 spins 7919 % 97 = 62 times 20000, or 1,240,000 steps, and round 0 not at all.
        volatile std::uint64_t spin = 0;
        for (std::uint64_t i = 0, end = (round * 7919u % 97u) * 20000u; i < end; ++i) spin = spin + i;
        kill(pid, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        // A normal exit means that the writer gave up by itself, and the status in the message
        // tells why.
        ASSERT_TRUE(WIFSIGNALED(status)) << "writer exited with " << WEXITSTATUS(status);
        while (read(fds[0], &n, sizeof n) == sizeof n) committed = n;
        close(fds[0]);

        ASSERT_TRUE(PlayerPrefs::Open(path_));
        const int counter = PlayerPrefs::GetInt("counter");
        // The counter may be ahead of the reports: the child can die after a write but before it
        // has sent the number.
        EXPECT_GE(counter, committed);
        if (PlayerPrefs::HasKey("blob")) {
            const std::optional<int> seq = blobSeq(PlayerPrefs::GetString("blob"));
            ASSERT_TRUE(seq.has_value()) << "blob is not a whole value";
            // The store's promise: every value whole, nothing older than what was reported
            // committed, and the blob never ahead of the counter (blob n is written after
            // counter n). Kills between the two writes in a row leave the blob further behind.
            EXPECT_GE(*seq, committed);
            EXPECT_LE(*seq, counter) << "seq " << *seq << " counter " << counter;
        } else {
            // Counter 1 is written before blob 1, so a file without any blob can have got no
            // further than 1.
            EXPECT_LE(counter, 1);
        }
        PlayerPrefs::Close();
    }
    // Keeps the test from passing on nothing: at least one write must have been reported in all
    // the rounds.
    EXPECT_GT(committed, 0);
}

// A group's writes land together: a writer killed inside a group leaves none of them, one that
// ended its group leaves all of them; nested groups commit with the outermost. Reads see the
// grouped values at once.
TEST_F(PlayerPrefsTest, GroupedWritesLandTogetherOrNotAtAll) {
    // This key is on disk before either child starts, so a delete inside the group can be seen to
    // land or not.
    ASSERT_TRUE(PlayerPrefs::Open(path_));
    PlayerPrefs::SetInt("before", 1);
    PlayerPrefs::Close();
    // The killed run comes first, as it must leave no trace; after the finished run the keys would
    // be in the file anyway.
    for (const bool finish : {false, true}) {
        SCOPED_TRACE(finish ? "group ended" : "killed inside the group");
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            engine::Log::SetConsole(false);
            if (!PlayerPrefs::Open(path_)) _exit(3);
            {
                PlayerPrefs::Group outer;
                PlayerPrefs::SetInt("a", 1);
                {
                    PlayerPrefs::Group inner;
                    PlayerPrefs::SetString("b", "two");
                }
                PlayerPrefs::DeleteKey("before");
                // The inner group has ended by now, yet in the killed run "b" must be missing from
                // the file afterwards, so ending a nested group commits nothing by itself.
                if (PlayerPrefs::GetString("b") != "two" || PlayerPrefs::HasKey("before")) _exit(4);
                // SIGKILL runs no destructors, so outer never ends. In the other run outer is
                // destroyed at the closing brace, and its writes must reach the file without a
                // Close, as _exit follows at once.
                if (!finish) raise(SIGKILL);
            }
            _exit(0);
        }
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        if (finish)
            ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        else
            ASSERT_TRUE(WIFSIGNALED(status));
        ASSERT_TRUE(PlayerPrefs::Open(path_));
        EXPECT_EQ(PlayerPrefs::HasKey("a"), finish);
        EXPECT_EQ(PlayerPrefs::GetString("b"), finish ? "two" : "");
        EXPECT_EQ(PlayerPrefs::HasKey("before"), !finish);
        PlayerPrefs::Close();
    }
    // Without a file the group is a no-op around in-memory writes.
    {
        PlayerPrefs::Group g;
        PlayerPrefs::SetInt("mem", 5);
    }
    EXPECT_EQ(PlayerPrefs::GetInt("mem"), 5);
}

// --- Save folder --------------------------------------------------------------------------

class ScopedEnv {
  public:
    // A null value means that the variable is unset for the scope. The old value is copied into a
    // string, because a later setenv may invalidate the pointer that getenv returned.
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~ScopedEnv() {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }

  private:
    // Not owned: the destructor uses the pointer again, so the text has to outlive this object, as
    // a string literal does.
    const char* name_;
    // No value means that the variable was not set before, which differs from being set to an
    // empty text; the destructor then removes it.
    std::optional<std::string> old_;
};

TEST_F(PlayerPrefsTest, DefaultSaveDirFollowsXdgAndIsCreated) {
    const std::string home = (dir_ / "home").string();
    // Points the home folder into the test's own folder, so the directories created below do not
    // end up in the real one.
    ScopedEnv homeEnv("HOME", home.c_str());
    {
        const std::string xdg = (dir_ / "xdg").string();
        ScopedEnv xdgEnv("XDG_DATA_HOME", xdg.c_str());
        EXPECT_EQ(engine::DefaultSaveDir(), xdg + "/rivertow");
        EXPECT_TRUE(fs::is_directory(xdg + "/rivertow"));
    }
    // Unset, empty and relative values all fall back to the home folder, since XDG paths have to
    // be absolute. The cast gives the list one element type; a bare nullptr beside string literals
    // would not compile.
    for (const char* xdg : {static_cast<const char*>(nullptr), "", "relative/path"}) {
        ScopedEnv xdgEnv("XDG_DATA_HOME", xdg);
        EXPECT_EQ(engine::DefaultSaveDir(), home + "/.local/share/rivertow");
    }
    EXPECT_TRUE(fs::is_directory(home + "/.local/share/rivertow"));
}

}  // namespace
