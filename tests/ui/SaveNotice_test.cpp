/*
 * Opens preference files in four states (in a folder that refuses writes, locked by another
 * connection, holding bytes that are no database, and usable) and checks which notice the player
 * gets, if any. The fixture's bootAndCheck opens the file, boots an engine, asks for the notice
 * and lets it expire. It reports failures as text rather than through test macros, so the same
 * check can also run in a forked child and send its result back over a pipe. The preferences and
 * the notice's shown state are shared by the whole process, so a new run within a test first
 * closes the one and resets the other.
 */
#include "ui/SaveNotice.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "core/DataManager.h"
#include "platform/Engine.h"
#include "platform/Localization.h"
#include "platform/Log.h"
#include "platform/PlayerPrefs.h"
#include "support/CoreStoreRig.h"

namespace fs = std::filesystem;
using engine::PlayerPrefs;
using rivertow::SaveNotice;

namespace {

class SaveNoticeTest : public ::testing::Test {
  protected:
    void SetUp() override {
        PlayerPrefs::Close();
        SaveNotice::Reset();
        std::string tmpl = (fs::temp_directory_path() / "rivertow-notice-XXXXXX").string();
        // mkdtemp overwrites the X characters in place, so it needs the string's own writable
        // buffer.
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        dir_ = tmpl;
        db_ = (dir_ / "prefs.db").string();
        engine::Log::SetConsole(false);
        engine::Log::StartCapture();
    }
    void TearDown() override {
        engine::Log::StopCapture();
        engine::Log::SetConsole(true);
        PlayerPrefs::Close();
        engine::Localization::Clear();
        SaveNotice::Reset();
        // A test may have taken away the folder's write permission, and without it the files
        // inside could not be removed.
        fs::permissions(dir_, fs::perms::owner_all);
        fs::remove_all(dir_);
    }

    // Opens the preferences as the game does at start, boots an engine on the game's data
    // and asks for the notice. Returns what went wrong ("" when all held).
    static std::string bootAndCheck(const std::string& db, const char* wantTerm,
                                    const std::string& dataDir = RIVERTOW_DATA_DIR) {
        PlayerPrefs::Open(db);
        engine::Localization::Load(dataDir);
        engine::EngineOptions o;
        o.dataDir = dataDir;
        engine::Engine eng(o);
        SaveNotice* n = SaveNotice::ShowIfNeeded();
        // A null wantTerm means that no notice is expected; the check ends here and runs no
        // frames.
        if (!wantTerm) return n ? "a notice was shown for a usable file" : "";
        if (!n) return "no notice";
        const std::string text = engine::Localization::Translate(wantTerm);
        // Tested before the comparison below, where an empty label would match an empty
        // translation.
        if (text.empty()) return std::string("no text for ") + wantTerm;
        if (n->term != wantTerm) return "term " + n->term;
        if (!n->m_Text || n->m_Text->text() != text) return "the notice does not show its text";
        if (SaveNotice::ShowIfNeeded()) return "the notice was shown twice";
        // It stays over the next scenes and goes after its time.
        engine::Ref<SaveNotice> held(n);
        // 30 frames of 1/30 s, so the notice must outlive its first second. The Ref tests false
        // once the notice is destroyed, which the raw pointer n could not tell.
        eng.Run(1.0f / 30, 30, 0);
        if (!held || !held->gameObject()->activeInHierarchy()) return "the notice went too soon";
        // The second already spent comes on top of these frames, so the total goes well past
        // showSeconds: a value of 4 would give 125 more frames after the first 30.
        eng.Run(1.0f / 30, static_cast<std::int64_t>(held->showSeconds * 30) + 5, 0);
        if (held) return "the notice stays for ever";
        return "";
    }

    fs::path dir_;
    std::string db_;
};

// The game's data where an unprivileged user can read it: the checkout may sit under a folder
// only root may enter. The copy goes when the test ends.
class ReadableData {
  public:
    ReadableData() {
        // For an ordinary user root_ stays empty, and dir() then names the original folder.
        if (geteuid() != 0) return;
        std::string tmpl = (fs::temp_directory_path() / "rivertow-notice-data-XXXXXX").string();
        if (!mkdtemp(tmpl.data())) return;
        root_ = tmpl;
        fs::copy(RIVERTOW_DATA_DIR, root_ / "data", fs::copy_options::recursive);
        // Folders become 0755 and files 0644: a folder needs the execute bit before another user
        // can reach what is in it.
        for (const auto& e : fs::recursive_directory_iterator(root_)) {
            fs::permissions(e.path(), e.is_directory() ? fs::perms::owner_all | fs::perms::group_read |
                                                             fs::perms::group_exec | fs::perms::others_read |
                                                             fs::perms::others_exec
                                                       : fs::perms::owner_read | fs::perms::owner_write |
                                                             fs::perms::group_read | fs::perms::others_read);
        }
        // The iterator does not visit root_ itself, and mkdtemp creates it for its owner alone.
        fs::permissions(root_, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                   fs::perms::others_read | fs::perms::others_exec);
    }
    ~ReadableData() {
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        std::error_code ec;
        if (!root_.empty()) fs::remove_all(root_, ec);
    }
    // Two copies would both remove the same folder.
    ReadableData(const ReadableData&) = delete;
    ReadableData& operator=(const ReadableData&) = delete;
    std::string dir() const { return root_.empty() ? RIVERTOW_DATA_DIR : (root_ / "data").string(); }

  private:
    fs::path root_;
};

// Runs check() in a child process as an unprivileged user when the tests run as root (root
// writes through permissions); returns what it reported.
std::string asUnprivileged(const std::function<std::string()>& check) {
    if (geteuid() != 0) return check();
    int fds[2];
    if (pipe(fds) != 0) return "no pipe";
    const pid_t pid = fork();
    if (pid < 0) return "no fork";
    if (pid == 0) {
        close(fds[0]);
        // The group goes first: once the user id is no longer root, the process may not change its
        // group.
        std::string r = setgid(65534) == 0 && setuid(65534) == 0 ? check() : "cannot drop root";
        // An empty report would look the same as a child that died before writing, so success
        // needs a word of its own.
        if (r.empty()) r = "ok";
        const ssize_t w = write(fds[1], r.data(), r.size());
        // _exit skips the exit handlers and static destructors inherited from the parent, and does
        // not flush its buffered output a second time.
        _exit(w == static_cast<ssize_t>(r.size()) ? 0 : 1);
    }
    // While the parent holds a write end, read never sees the end of the pipe and the loop below
    // would hang.
    close(fds[1]);
    std::string out;
    char buf[512];
    // The pipe is drained before waitpid, so a long report cannot leave the child blocked on a
    // full pipe while the parent waits for it.
    for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;) out.append(buf, static_cast<std::size_t>(n));
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    return out == "ok" ? "" : out.empty() ? "the check died" : out;
}

TEST_F(SaveNoticeTest, ReadOnlyFolderShowsTheExistingSaveAndTellsThePlayerOnce) {
    ASSERT_TRUE(PlayerPrefs::Open(db_));
    PlayerPrefs::SetString("save", R"({"player":{"Gold":777,"Silver":5}})");
    PlayerPrefs::Close();
    // The file itself stays writable to all; the folder, at 0555, refuses new files such as the
    // journal SQLite creates beside a database.
    fs::permissions(db_, fs::perms::all);
    fs::permissions(dir_, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                              fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    const std::string db = db_;
    const ReadableData data;
    const std::string dataDir = data.dir();
    EXPECT_EQ(asUnprivileged([db, dataDir]() -> std::string {
                  std::string r = bootAndCheck(db, SaveNotice::kTermNotSaved, dataDir);
                  if (!r.empty()) return r;
                  // The player's existing save is what the game shows.
                  engine::EngineOptions o;
                  o.dataDir = dataDir;
                  engine::Engine eng(o);
                  auto* go = engine::GameObject::Create("GDPR");
                  // Inactive until dataFile and the world are filled in, so that activation finds
                  // them set.
                  go->SetActive(false);
                  auto* dm = go->AddComponent<rivertow::DataManager>();
                  dm->dataFile = "";
                  coretest::FillSmallWorld(*dm);
                  go->SetActive(true);
                  if (dm->player.Gold != 777) return "gold " + std::to_string(dm->player.Gold);
                  dm->SaveData(true);  // stays in memory; the file is untouched
                  return "";
              }),
              "");
    // Back in the parent, the stored text is compared whole, so a write by the child's SaveData
    // would show.
    fs::permissions(dir_, fs::perms::owner_all);
    ASSERT_TRUE(PlayerPrefs::Open(db_));
    EXPECT_EQ(PlayerPrefs::GetString("save"), R"({"player":{"Gold":777,"Silver":5}})");
}

TEST_F(SaveNoticeTest, EachUnusableFileHasItsOwnNotice) {
    // A second copy of the game holds the file.
    {
        sqlite3* holder = nullptr;
        ASSERT_EQ(sqlite3_open(db_.c_str(), &holder), SQLITE_OK);
        // In exclusive mode SQLite keeps its locks after a transaction until the connection
        // closes; creating the table is a write that takes them.
        ASSERT_EQ(sqlite3_exec(holder,
                               "PRAGMA locking_mode=EXCLUSIVE; PRAGMA journal_mode=WAL;"
                               "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value NOT NULL);",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        EXPECT_EQ(bootAndCheck(db_, SaveNotice::kTermSecondCopy), "");
        sqlite3_close(holder);
    }
    PlayerPrefs::Close();
    SaveNotice::Reset();
    EXPECT_EQ(bootAndCheck(db_, nullptr), "");  // free again: nothing to tell
    PlayerPrefs::Close();

    // An unreadable file: told when the fresh file beside it is made, not on later runs.
    fs::remove(db_);
    // The temporary stream closes at the end of this statement, so the bytes are in the file
    // before the preferences open it.
    std::ofstream(db_) << "not a database at all, but long enough to look like a file header....";
    SaveNotice::Reset();
    EXPECT_EQ(bootAndCheck(db_, SaveNotice::kTermUnreadable), "");
    PlayerPrefs::Close();
    SaveNotice::Reset();
    EXPECT_EQ(bootAndCheck(db_, nullptr), "");
}

}  // namespace
