// The device key-value store: typing rules, durability across a kill, and corrupt files.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Log.h"
#include "engine/prefs/SqliteKeyValueStore.h"

using engine::SqliteKeyValueStore;
namespace fs = std::filesystem;

namespace {

// Gives each test a directory named after the process and the test, so that runs side by side do
// not share files.
class StoreTest : public ::testing::Test {
protected:
    StoreTest() {
        dir = fs::temp_directory_path() / ("bm-prefs-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that was cut short may have left a directory of the same name; its files would
        // spoil tests that expect a new store.
        fs::remove_all(dir);
        fs::create_directories(dir);
        path = (dir / "prefs.sqlite3").string();
    }
    ~StoreTest() override { fs::remove_all(dir); }
    fs::path dir;
    std::string path;
};

TEST_F(StoreTest, KeysKeepTheTypeTheyWereWrittenWith) {
    auto store = SqliteKeyValueStore::Open(path);
    EXPECT_FALSE(store->HasKey("coins"));
    EXPECT_EQ(store->GetInt("coins", 5), 5);
    store->SetInt("coins", 120);
    store->SetFloat("volume", 0.25f);
    // The quote and the SQL in this value would break a statement put together from text; it has
    // to come back unchanged and leave the table standing.
    store->SetString("name", "Kart'); DROP TABLE prefs; --");
    EXPECT_TRUE(store->HasKey("coins"));
    EXPECT_EQ(store->GetInt("coins", 0), 120);
    EXPECT_FLOAT_EQ(store->GetFloat("coins", -1.0f), -1.0f) << "read as another type gives the default";
    EXPECT_EQ(store->GetString("coins", "x"), "x");
    EXPECT_FLOAT_EQ(store->GetFloat("volume", 0), 0.25f);
    EXPECT_EQ(store->GetString("name", ""), "Kart'); DROP TABLE prefs; --");

    store->SetString("coins", "many");  // a rewrite changes the type
    EXPECT_EQ(store->GetInt("coins", -7), -7);
    EXPECT_EQ(store->GetString("coins", ""), "many");
    store->DeleteKey("coins");
    EXPECT_FALSE(store->HasKey("coins"));
    // The length is given because a plain literal would end at the zero byte and become "odd". All
    // seven bytes must count as the key.
    store->SetInt(std::string("odd\0key", 7), 3);
    EXPECT_EQ(store->GetInt(std::string("odd\0key", 7), 0), 3);
    store->DeleteAll();
    EXPECT_FALSE(store->HasKey("volume"));
}

TEST_F(StoreTest, EveryValueSetBeforeAKillIsThereOnReopen) {
    // The child writes each number into this pipe once its SetInt has returned, so the parent
    // knows which values must survive.
    int progress[2];
    ASSERT_EQ(::pipe(progress), 0);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(progress[0]);
        // The store is opened after the fork, because an SQLite connection must not be carried
        // over into a child process.
        auto store = SqliteKeyValueStore::Open(path);
        // Has no end of its own: the child runs until it is killed or can no longer write to the
        // pipe.
        for (int i = 0;; ++i) {
            store->SetInt("k" + std::to_string(i), i);
            // Tell the parent this set returned: it is committed from here on.
            if (::write(progress[1], &i, sizeof i) != sizeof i) ::_exit(1);
        }
    }
    ::close(progress[1]);
    // The parent has closed its own write end, so once the child is dead and the pipe is drained,
    // read returns 0 and the second loop ends. Otherwise it would wait for ever.
    int last = -1, v;
    while (last < 300 && ::read(progress[0], &v, sizeof v) == sizeof v) last = v;
    ::kill(child, SIGKILL);
    while (::read(progress[0], &v, sizeof v) == sizeof v) last = v;  // sets reported before the kill
    ::close(progress[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    // Makes sure the child was stopped by the signal in mid-work and did not leave through its own
    // exit.
    ASSERT_TRUE(WIFSIGNALED(status));

    auto store = SqliteKeyValueStore::Open(path);
    // The child may have stored one more key without getting to report it, so the check stops at
    // the last number received.
    for (int i = 0; i <= last; ++i) ASSERT_EQ(store->GetInt("k" + std::to_string(i), -1), i) << "key k" << i;
}

TEST_F(StoreTest, CorruptFileIsMovedAsideAndAFreshStoreUsed) {
    {
        // The braces around this close the file, and so write it out, before the store opens it.
        std::ofstream f(path, std::ios::binary);
        f << "this is not a database, just some bytes that look nothing like a header";
    }
    engine::LogCapture log;
    auto store = SqliteKeyValueStore::Open(path);
    // The replacement is a store on disk again, not the fallback in memory.
    EXPECT_FALSE(store->inMemory());
    EXPECT_TRUE(log.ContainsSubstring("moved it to"));
    store->SetInt("after", 1);
    EXPECT_EQ(store->GetInt("after", 0), 1);
    int asides = 0;
    // Each name that contains the marker adds 1, so the sum is the number of files moved aside.
    for (auto& e : fs::directory_iterator(dir)) asides += e.path().filename().string().find(".corrupt-") != std::string::npos;
    EXPECT_EQ(asides, 1);
}

TEST_F(StoreTest, UnwritableLocationFallsBackToMemory) {
    // A folder that is a file cannot hold a database, not even for root.
    std::ofstream(dir / "blocker") << "x";
    engine::LogCapture log;
    auto store = SqliteKeyValueStore::Open((dir / "blocker" / "prefs.sqlite3").string());
    EXPECT_TRUE(store->inMemory());
    store->SetInt("x", 2);
    EXPECT_EQ(store->GetInt("x", 0), 2);
}

TEST_F(StoreTest, RowsHoldingSomethingElseThanTheirTypeGiveTheDefault) {
    // Opening the store once creates the table that the rows below go into; the reset closes it
    // before the other connection writes.
    SqliteKeyValueStore::Open(path).reset();
    // Rows as a support tool with sqlite3 might leave them.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db,
                           "INSERT INTO prefs VALUES"
                           "('textInt', 'int', 'abc'), ('bigInt', 'int', 9999999999), ('realInt', 'int', 2.5),"
                           "('nullFloat', 'float', NULL), ('textFloat', 'float', 'x'), ('intFloat', 'float', 3),"
                           "('nullString', 'string', NULL), ('goodInt', 'int', -42);",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);

    engine::LogCapture log;
    auto store = SqliteKeyValueStore::Open(path);
    EXPECT_EQ(store->GetInt("textInt", 7), 7);
    // 9999999999 is beyond the largest 32-bit int, 2147483647, and gives the default instead of a
    // cut-off number.
    EXPECT_EQ(store->GetInt("bigInt", 7), 7);
    // 2.5 is not rounded to an int either.
    EXPECT_EQ(store->GetInt("realInt", 7), 7);
    EXPECT_EQ(store->GetInt("goodInt", 7), -42);
    EXPECT_FLOAT_EQ(store->GetFloat("nullFloat", 1.5f), 1.5f);
    EXPECT_FLOAT_EQ(store->GetFloat("textFloat", 1.5f), 1.5f);
    // The one mismatch that is accepted: a whole number in a float row is read as 3.0.
    EXPECT_FLOAT_EQ(store->GetFloat("intFloat", 1.5f), 3.0f);
    EXPECT_EQ(store->GetString("nullString", "dflt"), "dflt");
    EXPECT_TRUE(log.ContainsSubstring("the int value of key 'textInt' is malformed"));

    // NaN cannot be kept: the value set before stays.
    store->SetFloat("volume", 0.5f);
    // SQLite stores a bound NaN as NULL, and a NULL row would read as the default, -1. Getting 0.5
    // back shows that the write was refused and the old row kept.
    store->SetFloat("volume", std::nanf(""));
    EXPECT_FLOAT_EQ(store->GetFloat("volume", -1.0f), 0.5f);
}

TEST_F(StoreTest, FileLockedByAnotherProgramIsLeftWhereItIs) {
    // The temporary store is gone at the end of this statement, so the file is free for the tool
    // to lock.
    SqliteKeyValueStore::Open(path)->SetInt("coins", 120);
    // A support tool holding the database locked.
    sqlite3* tool = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &tool), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(tool, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; UPDATE prefs SET value = 121;",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);

    engine::LogCapture log;
    auto store = SqliteKeyValueStore::Open(path);
    // A locked file is not a corrupt one. Moving it aside would take the saved data away, so the
    // store works in memory and leaves the file alone.
    EXPECT_TRUE(store->inMemory());
    EXPECT_TRUE(log.ContainsSubstring("is in use by another program"));
    EXPECT_FALSE(log.ContainsSubstring("moved it to"));
    for (auto& e : fs::directory_iterator(dir)) EXPECT_EQ(e.path().filename().string().find(".corrupt-"), std::string::npos);

    // The tool's change to 121 was not committed, so the rollback leaves 120 in the file, and a
    // new store reads that once the lock is gone.
    sqlite3_exec(tool, "ROLLBACK;", nullptr, nullptr, nullptr);
    sqlite3_close(tool);
    store.reset();
    EXPECT_EQ(SqliteKeyValueStore::Open(path)->GetInt("coins", 0), 120);
}

}  // namespace
