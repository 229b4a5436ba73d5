/*
 * Keeps a string table in memory and mirrors it to an SQLite file. The file is read on opening;
 * after that reads come from the map, and changes are only noted as pending until Save writes them
 * in one transaction. Pending marks are dropped only after the commit, so a failed save can be
 * tried again with the next one. Opening sorts trouble into a damaged file, which is to be moved
 * aside, and one that cannot be opened, which is left where it is; without a usable file the store
 * goes on in memory. Nothing here takes a lock.
 */
#include "device/KeyValueStore.h"

#include <sqlite3.h>

#include <chrono>
#include <ctime>
#include <map>
#include <set>

#include "device/DataDirectory.h"
#include "scene/Log.h"

namespace {

enum class OpenResult { Ok, Damaged, Failed };

struct OpenOutcome {
    OpenResult result = OpenResult::Ok;
    std::string reason;
};

bool IsDamage(int code) {
    // Extended result codes keep the primary code in the low eight bits: SQLITE_CORRUPT_VTAB is
    // 267, and 267 & 0xff is 11, which is SQLITE_CORRUPT.
    const int primary = code & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

std::string TimeStamp() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

std::filesystem::path WithSuffix(const std::filesystem::path& file, std::string_view suffix) {
    // Appends to the whole name instead of replacing the extension, since SQLite names its
    // journals that way: "store.sqlite3" has "store.sqlite3-wal".
    return std::filesystem::path(file.string() + std::string(suffix));
}

std::function<void(KeyValueStore::SaveStep)>& SaveProbe() {
    static std::function<void(KeyValueStore::SaveStep)> probe;
    return probe;
}

void Reach(KeyValueStore::SaveStep step) {
    if (SaveProbe()) SaveProbe()(step);
}

// SQLite calls this inside COMMIT, before any of the transaction reaches the file.
int OnCommit(void*) {
    Reach(KeyValueStore::SaveStep::Committing);
    // Zero lets the commit go on; any other value would turn it into a rollback.
    return 0;
}

}  // namespace

struct KeyValueStore::Impl {
    std::filesystem::path file;
    sqlite3* db = nullptr;
    std::map<std::string, std::string, std::less<>> values;
    // Keys changed since the last successful save. Each of them must also be in `values`, because
    // WritePending looks them up with at(), which throws.
    std::set<std::string, std::less<>> pending;
    bool clearPending = false;
    // The file could not be opened for writing: every save tries again.
    bool retryOpen = false;
    // Of which its values could still be read.
    bool readOnly = false;
    // Saves are failing; said once until one gets through again.
    bool saveFailing = false;
    std::string lastError;

    ~Impl() { Close(); }

    void Close() {
        if (db) sqlite3_close(db);
        db = nullptr;
    }

    OpenOutcome Failure(int code) {
        // The message belongs to the connection, so it is copied before Close. Without a
        // connection the text for the code has to do.
        OpenOutcome outcome{IsDamage(code) ? OpenResult::Damaged : OpenResult::Failed,
                            db ? sqlite3_errmsg(db) : sqlite3_errstr(code)};
        Close();
        return outcome;
    }

    int Exec(const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }

    // quick_check answers "ok" or a list of problems; a file that is not a database at all
    // fails earlier, on the first statement.
    int CheckIntegrity() {
        sqlite3_stmt* statement = nullptr;
        int code = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &statement, nullptr);
        if (code != SQLITE_OK) return code;
        code = sqlite3_step(statement);
        // One row is enough, since a sound file answers with a single "ok". The text is compared
        // before finalize frees it.
        const bool ok =
            code == SQLITE_ROW &&
            std::string_view(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0))) == "ok";
        sqlite3_finalize(statement);
        if (code != SQLITE_ROW && code != SQLITE_DONE) return code;
        return ok ? SQLITE_OK : SQLITE_CORRUPT;
    }

    int LoadValues() {
        sqlite3_stmt* statement = nullptr;
        int code = sqlite3_prepare_v2(db, "SELECT key, value FROM entries", -1, &statement, nullptr);
        if (code != SQLITE_OK) return code;
        while ((code = sqlite3_step(statement)) == SQLITE_ROW) {
            const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
            const auto* value = reinterpret_cast<const char*>(sqlite3_column_blob(statement, 1));
            // The lengths are passed along so that zero bytes inside survive. SQLite gives a null
            // pointer for an empty blob, hence the "" in its place.
            values[std::string(key ? key : "", sqlite3_column_bytes(statement, 0))] =
                std::string(value ? value : "", sqlite3_column_bytes(statement, 1));
        }
        sqlite3_finalize(statement);
        return code == SQLITE_DONE ? SQLITE_OK : code;
    }

    OpenOutcome OpenFile() {
        OpenOutcome outcome = OpenForWriting();
        if (outcome.result != OpenResult::Ok) return outcome;
        if (const int code = LoadValues(); code != SQLITE_OK) return Failure(code);
        return {};
    }

    // Leaves `values` alone, so that Reopen can use it while memory holds newer data; OpenFile
    // adds the loading.
    OpenOutcome OpenForWriting() {
        int code = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        if (code != SQLITE_OK) return Failure(code);
        // Waits up to two seconds for another connection's lock before giving up as busy.
        sqlite3_busy_timeout(db, 2000);
        // In WAL mode, FULL syncs the journal at each commit, so that a finished save outlasts a
        // power cut.
        for (const char* sql :
             {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=FULL",
              "CREATE TABLE IF NOT EXISTS entries (key TEXT PRIMARY KEY, value BLOB NOT NULL)"}) {
            if ((code = Exec(sql)) != SQLITE_OK) return Failure(code);
        }
        if ((code = CheckIntegrity()) != SQLITE_OK) return Failure(code);
        // SQLite quietly opens a write-protected file read-only even when asked for both, and the
        // statements above can pass when the table is already there.
        if (sqlite3_db_readonly(db, "main") == 1) {
            Close();
            return {OpenResult::Failed, "the file is read-only"};
        }
        return {};
    }

    // A file that cannot be opened for writing (read-only folder, full disk) still holds the
    // player's progress. Read-only first, which sees a journal left by a crash; without the
    // journal's shared-memory file (it cannot be made in a read-only folder) the file as it stands.
    bool ReadWithoutWriting() {
        if (!std::filesystem::exists(file)) return false;
        for (const char* mode : {"?mode=ro", "?immutable=1"}) {
            const std::string uri = "file:" + file.string() + mode;
            int code = sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
            if (code == SQLITE_OK) code = LoadValues();
            // The next mode needs a connection of its own, and after success none stays open: `db`
            // remains null and Save goes through Reopen.
            Close();
            if (code == SQLITE_OK) return true;
            values.clear();
        }
        return false;
    }

    // The journal files belong to the damaged file, so they move with it.
    bool MoveAside(std::filesystem::path& movedTo) {
        // A second damage within the same second must not replace the copy of the first.
        const std::string stamp = ".corrupt-" + TimeStamp();
        movedTo = WithSuffix(file, stamp);
        std::error_code error;
        // With the plain stamp taken, the names tried are the stamp plus "-2", "-3" and so on. A
        // left-over journal blocks a name as well, or it would be paired with the wrong file.
        for (int n = 2; std::filesystem::exists(movedTo, error) ||
                        std::filesystem::exists(WithSuffix(movedTo, "-wal"), error);
             ++n)
            movedTo = WithSuffix(file, stamp + "-" + std::to_string(n));
        if (error) return false;
        std::filesystem::rename(file, movedTo, error);
        if (error) return false;
        for (const char* journal : {"-wal", "-shm"}) {
            std::error_code ignored;
            if (std::filesystem::exists(WithSuffix(file, journal), ignored))
                std::filesystem::rename(WithSuffix(file, journal), WithSuffix(movedTo, journal), ignored);
        }
        return true;
    }

    void Open() {
        std::error_code error;
        std::filesystem::create_directories(file.parent_path(), error);
        if (error) {
            Log::Error("store: cannot create the folder " + file.parent_path().string() + " (" +
                       error.message() + "); progress is kept in memory until it can be saved");
            // Later saves go through Reopen, which tries to make the folder again; `saveFailing`
            // keeps them from logging the same trouble each time.
            retryOpen = saveFailing = true;
            return;
        }
        const OpenOutcome first = OpenFile();
        if (first.result == OpenResult::Ok) return;
        if (first.result == OpenResult::Failed) {
            std::error_code ignored;
            // Decides with `readOnly` whether saves may try again. Stored values that were read,
            // or no file at all, allow it; a file that exists but could not be read leaves
            // `retryOpen` false, and each Save then returns false.
            const bool existed = std::filesystem::exists(file, ignored);
            readOnly = ReadWithoutWriting();
            Log::Error(
                "store: cannot open " + file.string() + " for writing (" + first.reason +
                (readOnly ? "); playing on with the progress stored in it" : "); starting without progress") +
                (readOnly || !existed ? ", changes are kept in memory until they can be saved"
                                      : ", progress is kept in memory only this run"));
            // A file whose values could not be read is never written over: it may hold progress.
            retryOpen = readOnly || !existed;
            saveFailing = true;
            return;
        }
        OpenDamaged(first.reason);
    }

    void OpenDamaged(const std::string& reason) {
        // LoadValues may have taken in some rows before it met the damage.
        values.clear();
        std::filesystem::path movedTo;
        // On failure `db` stays null and `retryOpen` false, so no later save touches the damaged
        // file.
        if (!MoveAside(movedTo)) {
            Log::Error("store: " + file.string() + " is damaged (" + reason +
                       ") and cannot be moved aside; progress is kept in memory only this run");
            return;
        }
        const OpenOutcome fresh = OpenFile();
        Log::Error("store: " + file.string() + " is damaged (" + reason + "); kept it as " +
                   movedTo.string() +
                   (fresh.result == OpenResult::Ok ? std::string(" and started a fresh store")
                                                   : " but cannot start a fresh store (" + fresh.reason +
                                                         "); progress is kept in memory only"));
    }

    int WritePending() {
        // Deleting comes first so that keys set after DeleteAll survive: DeleteAll followed by
        // SetString("a", "1") leaves the table with just that row.
        if (clearPending) {
            if (const int code = Exec("DELETE FROM entries"); code != SQLITE_OK) return code;
        }
        sqlite3_stmt* statement = nullptr;
        int code = sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO entries (key, value) VALUES (?, ?)", -1,
                                      &statement, nullptr);
        if (code != SQLITE_OK) return code;
        for (const std::string& key : pending) {
            const std::string& value = values.at(key);
            // SQLITE_STATIC makes no copy; the strings live in `pending` and `values`, which do
            // not change until the loop is over.
            sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
            sqlite3_bind_blob(statement, 2, value.data(), static_cast<int>(value.size()), SQLITE_STATIC);
            code = sqlite3_step(statement);
            sqlite3_reset(statement);
            if (code != SQLITE_DONE) break;
            code = SQLITE_OK;
        }
        sqlite3_finalize(statement);
        return code;
    }

    bool Save() {
        if (!db && !(retryOpen && Reopen())) return false;
        if (pending.empty() && !clearPending) return true;
        if (Write()) {
            if (saveFailing) Log::Info("store: saving " + file.string() + " works again");
            saveFailing = false;
            return true;
        }
        if (!saveFailing)
            Log::Error("store: saving " + file.string() + " failed (" + lastError +
                       "); the changes stay pending and are tried again with the next save");
        saveFailing = true;
        return false;
    }

    // The file could not be written when the store opened; it may be writable now. What is in
    // memory is newer than the file, so nothing is read back.
    bool Reopen() {
        std::error_code error;
        std::filesystem::create_directories(file.parent_path(), error);
        if (!error && OpenForWriting().result == OpenResult::Ok) {
            retryOpen = readOnly = false;
            Log::Info("store: " + file.string() + " can be written again");
            return true;
        }
        if (!saveFailing)
            Log::Error(
                "store: " + file.string() +
                " still cannot be written; the changes stay pending and are tried again with the next save");
        saveFailing = true;
        return false;
    }

    bool Write() {
        // Takes the write lock at the start, so a competing writer shows up here and not halfway
        // through.
        int code = Exec("BEGIN IMMEDIATE");
        if (code == SQLITE_OK) {
            Reach(SaveStep::Began);
            code = WritePending();
        }
        if (code == SQLITE_OK) code = Commit();
        if (code != SQLITE_OK) {
            // Copied first, because ROLLBACK would replace the connection's message.
            const std::string reason = sqlite3_errmsg(db);
            Exec("ROLLBACK");
            lastError = reason;
            return false;
        }
        Reach(SaveStep::Committed);
        // From here the save counts as done, and the result of the checkpoint below does not
        // change that.
        pending.clear();
        clearPending = false;
        // Back into the file and the journal emptied: left alone the journal grows to megabytes
        // for a record of a hundred bytes, and on a nearly full disk that is what fills it.
        sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
        return true;
    }

    int Commit() {
        Reach(SaveStep::Wrote);
        // The hook is there only while a probe is set and only around COMMIT. In a save that
        // succeeds, Began comes first, then Wrote, Committing and Committed.
        const bool probed = static_cast<bool>(SaveProbe());
        if (probed) sqlite3_commit_hook(db, &OnCommit, nullptr);
        const int code = Exec("COMMIT");
        if (probed) sqlite3_commit_hook(db, nullptr, nullptr);
        return code;
    }
};

KeyValueStore::KeyValueStore() : KeyValueStore(DataDirectory::Get() / "store.sqlite3") {}

KeyValueStore::KeyValueStore(const std::filesystem::path& file) : impl(std::make_unique<Impl>()) {
    impl->file = file;
    impl->Open();
}

KeyValueStore::~KeyValueStore() {
    if (impl) impl->Save();
}

KeyValueStore::KeyValueStore(KeyValueStore&&) noexcept = default;

KeyValueStore& KeyValueStore::operator=(KeyValueStore&& other) noexcept {
    if (this == &other) return *this;
    // The Impl destructor only closes the connection, so the changes of the store being replaced
    // are saved here first.
    if (impl) impl->Save();
    impl = std::move(other.impl);
    return *this;
}

std::string KeyValueStore::GetString(std::string_view key, std::string_view defaultValue) const {
    const auto found = impl->values.find(key);
    return found == impl->values.end() ? std::string(defaultValue) : found->second;
}

void KeyValueStore::SetString(std::string_view key, std::string_view value) {
    impl->values.insert_or_assign(std::string(key), std::string(value));
    // A key set repeatedly is listed once, and Save writes the value it has by then.
    impl->pending.emplace(key);
}

bool KeyValueStore::HasKey(std::string_view key) const {
    return impl->values.contains(key);
}

std::vector<std::string> KeyValueStore::Keys() const {
    std::vector<std::string> keys;
    keys.reserve(impl->values.size());
    for (const auto& entry : impl->values)
        keys.push_back(entry.first);
    return keys;
}

void KeyValueStore::DeleteAll() {
    impl->values.clear();
    // The cleared keys have no value left to write, and the rows in the file go with the next
    // successful Save.
    impl->pending.clear();
    impl->clearPending = true;
}

void KeyValueStore::SetSaveProbe(std::function<void(SaveStep)> probe) {
    SaveProbe() = std::move(probe);
}

bool KeyValueStore::Save() {
    return impl->Save();
}

bool KeyValueStore::IsPersistent() const {
    // Can turn true later, when a Save manages to reopen the file.
    return impl->db != nullptr;
}

bool KeyValueStore::IsReadOnly() const {
    return impl->readOnly;
}

const std::filesystem::path& KeyValueStore::File() const {
    return impl->file;
}
