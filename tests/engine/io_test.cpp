/*
 * Checks that data on disk and in transit survives failure: files written in steps, settings kept
 * between runs, text encodings, XML and asset bundles. WriteFault makes chosen steps of a write
 * fail while it is in scope, and the tests then look at which content is left. The settings tests
 * restart a world on the same folder to see what was really stored. Damaged or malformed input has
 * to be refused or set aside, not half read.
 */
#include <gmock/gmock.h>

#include "engine/base/error.h"
#include "engine/base/log.h"
#include "engine/io/bundle.h"
#include "engine/io/data_folders.h"
#include "engine/io/encoding.h"
#include "engine/io/file.h"
#include "engine/io/settings_store.h"
#include "engine/io/xml.h"
#include "support/damage.h"
#include "support/engine_fixture.h"

namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::ThrowsMessage;

// Counts the entries directly in the folder, which reveals temporary files left behind.
int CountFiles(const fs::path& folder) {
  return std::distance(fs::directory_iterator(folder), fs::directory_iterator());
}

TEST(SafeWrite, FailingAnyStepIsReportedAndLeavesOneWholeContent) {
  using enum WriteStep;
  for (const WriteStep step : {Open, Write, Sync, Rename, SyncFolder}) {
    SCOPED_TRACE(static_cast<int>(step));
    const TempFolder folder;
    const fs::path file = folder.Path() / "new/folder/save.bin";
    // Also creates the two missing folders. The fault starts only after this write, so the old
    // content is there.
    WriteFile(file, "old content");
    const WriteFault fault(step);
    EXPECT_THAT([&] { WriteFile(file, "new"); }, ThrowsMessage<IoError>(HasSubstr("save.bin")));
    // The folder is synced after the rename, so by then the new content is already in place. A
    // failure at an earlier step leaves the old one.
    EXPECT_EQ(ReadFile(file), step == SyncFolder ? "new" : "old content");
    EXPECT_EQ(CountFiles(file.parent_path()), 1);
  }
}

TEST(SafeWrite, ABatchReplacesNothingUntilAllOfItIsOnDisk) {
  const TempFolder folder;
  folder.Write("a", "old");
  // File a gets through its sync before b fails, so a batch that renamed file by file would
  // already have replaced it.
  const WriteFault fault([](WriteStep step, const fs::path& target) {
    return step == WriteStep::Sync && target.filename() == "b";
  });
  {
    // The batch ends with this block, so its temporary files must be gone when the folder is
    // counted.
    FileBatch batch;
    batch.Add(folder.Path() / "a", "new");
    batch.Add(folder.Path() / "b", "new");
    EXPECT_THROW(batch.Commit(), IoError);
  }
  EXPECT_EQ(ReadFile(folder.Path() / "a"), "old");
  EXPECT_EQ(CountFiles(folder.Path()), 1);
}

TEST(Files, AMissingFileDiffersFromAnUnreadableOne) {
  const TempFolder folder;
  folder.Write("file", "");
  EXPECT_EQ(TryReadFile(folder.Path() / "file"), "");
  EXPECT_EQ(TryReadFile(folder.Path() / "none"), std::nullopt);
  // A folder exists but can't be read as a file. Returning nullopt would make it look like a fresh
  // start.
  EXPECT_THROW(TryReadFile(folder.Path()), IoError);
  EXPECT_THROW(WriteFile(folder.Path() / "file/below", "x"), IoError);
}

TEST(Files, OnlyPathsThatStayInsideTheirFolderAreSafe) {
  for (const char* path : {"a", "a/b.c", "..a/b..", "問題/1"}) {
    EXPECT_TRUE(IsSafeRelativePath(path)) << path;
  }
  // Besides the ways out of the folder, these are an empty path, empty or lone dot parts, a
  // backslash and a control character.
  for (const char* path : {"", "/a", "..", "../a", "a/../../b", "a/", "a//b", ".", "a\\b", "a\n"}) {
    EXPECT_FALSE(IsSafeRelativePath(path)) << path;
  }
  // The explicit length keeps the zero byte and what follows it, which a C string would drop.
  EXPECT_FALSE(IsSafeRelativePath(std::string_view("..\0/a", 5)));
}

// One run of a game on a data folder that outlives it.
class SettingsStoreTest : public testing::Test {
 protected:
  SettingsStoreTest() { Restart(); }

  void Restart() {
    // Replaces the old world, and whatever was not committed goes with it. The data root is then
    // set again, as for a newly started game.
    m_World.emplace(m_Registry);
    DataFolders::SetRoot(m_Data.Path());
  }

  TempFolder m_Data;
  Registry m_Registry;
  // Declared last, so the world is destroyed before the registry and folder it uses.
  std::optional<World> m_World;
};

TEST_F(SettingsStoreTest, KeepsWhatWasCommittedForItsOwnerAlone) {
  SettingsStore::SetString("text", "ひと筆\n\"");
  SettingsStore::SetInt("int", -7);
  SettingsStore::SetFloat("float", 2);
  SettingsStore::SetInt("gone", 1);
  SettingsStore::DeleteKey("gone");
  ASSERT_TRUE(SettingsStore::Commit());
  SettingsStore::SetInt("uncommitted", 1);

  Restart();
  EXPECT_EQ(SettingsStore::GetString("text"), "ひと筆\n\"");
  EXPECT_EQ(SettingsStore::GetInt("int"), -7);
  EXPECT_EQ(SettingsStore::GetFloat("float"), 2);
  // The key exists as a float only, so asking for an int gives the default.
  EXPECT_EQ(SettingsStore::GetInt("float", 9), 9);
  EXPECT_FALSE(SettingsStore::HasKey("gone"));
  EXPECT_FALSE(SettingsStore::HasKey("uncommitted"));
  // Only the owner may read or write the store.
  EXPECT_EQ(fs::status(SettingsStore::FilePath()).permissions(),
            fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(SettingsStoreTest, AValueThatIsNotUtf8DoesNotCostTheStore) {
  // JSON holds Unicode text, so these bytes can't be stored as they are; they must still come back
  // unchanged.
  SettingsStore::SetString("odd", "\xff\xc3");
  ASSERT_TRUE(SettingsStore::Commit());
  Restart();
  EXPECT_EQ(SettingsStore::GetString("odd"), "\xff\xc3");
}

TEST_F(SettingsStoreTest, AFailedCommitIsReportedAndMadeUpForByTheNext) {
  SettingsStore::SetInt("level", 3);
  {
    const WriteFault fault(WriteStep::Rename);
    EXPECT_FALSE(SettingsStore::Commit());
  }
  // Nothing was set since the failure, so the value must have stayed pending.
  EXPECT_TRUE(SettingsStore::Commit());
  Restart();
  EXPECT_EQ(SettingsStore::GetInt("level"), 3);
}

TEST_F(SettingsStoreTest, AnUnreadableStoreIsSetAsideAndNeverOverwritten) {
  const std::string path = SettingsStore::FilePath();
  // One store is cut off in the middle, the other has a format number this code doesn't accept.
  const std::string broken[] = {R"({"format": 1, "strings": {"a)", R"({"format": 2})"};
  for (const std::string& content : broken) {
    WriteFile(path, content);
    Restart();
    {
      // Lets only writes to the store itself succeed. Setting the old content aside therefore
      // fails, and the commit must give up instead of replacing the one copy left.
      const WriteFault fault([&](WriteStep, const fs::path& target) { return target != path; });
      SettingsStore::SetInt("level", 1);
      EXPECT_FALSE(SettingsStore::Commit());
      EXPECT_EQ(ReadFile(path), content);
    }
    EXPECT_TRUE(SettingsStore::Commit());
  }
  EXPECT_EQ(ReadFile(path + ".unreadable-1"), broken[0]);
  // The second unreadable store gets the next number and leaves the first copy alone.
  EXPECT_EQ(ReadFile(path + ".unreadable-2"), broken[1]);
}

TEST_F(SettingsStoreTest, AStoreThatWasOutOfReachAtTheStartIsNotOverwrittenLater) {
  const fs::path path = SettingsStore::FilePath();
  const fs::path folder = path.parent_path();
  const fs::path away = m_Data.Path() / "away";
  WriteFile(path, "progress");
  fs::rename(folder, away);
  fs::create_symlink(folder, folder);  // unlike permissions, a loop stops root too
  SettingsStore::SetInt("level", 1);
  // The folder can't be opened, which must not be taken for a store that does not exist yet.
  EXPECT_FALSE(SettingsStore::Commit());

  fs::remove(folder);
  fs::rename(away, folder);
  EXPECT_TRUE(SettingsStore::Commit());
  // The commit found content it had never read and could not parse, and set it aside before
  // writing.
  EXPECT_EQ(TryReadFile(path.string() + ".unreadable-1"), "progress");
}

TEST_F(SettingsStoreTest, AMalformedEntryIsReportedWithItsFileAndKey) {
  WriteFile(SettingsStore::FilePath(),
            R"({"format": 1, "strings": {}, "ints": {"level": "3"}, "floats": {}})");
  std::string log;
  SetLogSink([&](LogLevel, std::string_view line) { log += line; });
  // The entry holds text where a number belongs. It counts as missing, and the log names where to
  // look.
  EXPECT_FALSE(SettingsStore::HasKey("level"));
  SetLogSink({});
  EXPECT_THAT(log, AllOf(HasSubstr("store.json"), HasSubstr("ints: level")));
}

TEST(Encoding, MatchesThePublishedVectors) {
  const std::pair<std::string, std::string> base64[] = {
      {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {{"\xfb\xff\0", 3}, "+/8A"}};
  for (const auto& [bytes, text] : base64) {
    EXPECT_EQ(ToBase64(bytes), text);
    // A line break at the end is accepted.
    EXPECT_EQ(FromBase64(text + "\r\n"), bytes);
  }
  const std::string_view message = "what do ya want for nothing?";
  EXPECT_EQ(ToHex(HmacMd5("Jefe", message)), "750c783e6ab0b503eaa86e310a5db738");
  EXPECT_EQ(HmacSha1("Jefe", message), FromHex("EFFCDF6AE5EB2FA2D27416D5F184DF9C259A7C79"));
  EXPECT_EQ(ToHex(HmacMd5({}, {})), "74e6f7298a9c2d168935f58c001bad88");
  EXPECT_EQ(Crc32("123456789"), 0xcbf43926);
  EXPECT_EQ(Crc32(""), 0u);
  EXPECT_EQ(PercentEncode("a-._~ +/é"), "a-._~%20%2B%2F%C3%A9");
  // Plus stays a plus; it stands for a space only in form data.
  EXPECT_EQ(PercentDecode("a%20+%c3%A9"), "a +é");
}

TEST(Encoding, RefusesMalformedText) {
  // Missing padding, misplaced padding, padding alone, data after padding and a character of the
  // URL alphabet.
  for (const char* text : {"Zg=", "Z===", "====", "Zg==Zg==", "Zm9-"}) {
    EXPECT_EQ(FromBase64(text), std::nullopt) << text;
  }
  // An odd length, a letter that is no digit, and a sign that number parsers would accept.
  for (const char* text : {"a", "0g", "-1"}) EXPECT_EQ(FromHex(text), std::nullopt) << text;
  for (const char* text : {"%", "%2", "%zz"}) EXPECT_EQ(PercentDecode(text), std::nullopt) << text;
}

TEST(Encoding, SecretsAreFreshAndCompareWhole) {
  const std::string secret = SecureRandomText(64, "abc");
  EXPECT_THAT(secret, testing::MatchesRegex("[abc]{64}"));
  EXPECT_FALSE(ConstantTimeEqual(secret, SecureRandomText(64, "abc")));
  // A matching beginning is not enough.
  EXPECT_FALSE(ConstantTimeEqual(secret, secret.substr(0, 63)));
  EXPECT_TRUE(ConstantTimeEqual(secret, secret));
}

TEST(Xml, FindsElementsAtAnyDepthAndNamesTheLineOfAnError) {
  // Starts with a byte order mark, which the parser must skip. The second entry lies one level
  // deeper than the first.
  const XmlElement document = XmlElement::Parse(
      "\xef\xbb\xbf<a><entry id='1'><en>x &amp; <b>y</b><![CDATA[<z>]]></en></entry>"
      "<group><entry><en>二</en></entry></group></a>");
  const auto entries = document.FindAll("entry");
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0]->Attribute("id"), "1");
  // The text is joined from plain text, an entity, a nested element and a CDATA section.
  EXPECT_EQ(entries[0]->ChildText("en"), "x & y<z>");
  EXPECT_EQ(entries[1]->ChildText("en"), "二");

  // The wrong closing tag is on the third line.
  EXPECT_THAT([] { XmlElement::Parse("<a>\n<b>\n</a>", "texts.xml"); },
              ThrowsMessage<DataError>(HasSubstr("texts.xml:3")));
  std::string deep;
  // 1000 levels of nesting are refused, so a parser that calls itself for each level can't run out
  // of stack.
  for (int i = 0; i < 1000; ++i) deep = "<a>" + deep + "</a>";
  EXPECT_THROW(XmlElement::Parse(deep), DataError);
}

using BundleTest = EngineTest;

TEST_F(BundleTest, AnAssetFindsWhatItNamesInItsBundleOrElseBuiltIn) {
  m_Assets.Write("wheel.json", R"({"format": 1, "name": "BuiltInWheel"})");
  m_Assets.Write("seat.json", R"({"format": 1, "name": "BuiltInSeat"})");
  // The seat exists in the bundle and built in, the wheel only built in. The cart must take the
  // seat from its own bundle and fall back for the wheel.
  const std::string bytes = Bundle::Pack(
      {{"Cart.json",
        R"({"format": 1, "children": [{"template": "wheel.json"}, {"template": "seat.json"}]})"},
       {"seat.json", R"({"format": 1, "name": "BundledSeat"})"}});

  const Asset<Bundle> bundle = Bundle::FromBytes(bytes, "cart");
  const Ref<SceneObject> cart = Instantiate(bundle->Load<Template>("Cart"));
  EXPECT_TRUE(cart->FindChild("BuiltInWheel"));
  EXPECT_TRUE(cart->FindChild("BundledSeat"));
  // What the bundle holds stays out of the built-in assets, so the name seat.json still means two
  // different things.
  EXPECT_EQ(Assets::TryRead("Cart.json"), std::nullopt);
  EXPECT_EQ(Assets::Load<Template>("seat.json")->Name(), "BuiltInSeat");
  // Asking the bundle itself doesn't fall back to built-in assets.
  EXPECT_THROW(bundle->Load<Template>("wheel"), DataError);
}

TEST_F(BundleTest, EveryCutOrMutatedBundleIsRefused) {
  // The nested path and the empty entry give the damage more kinds of fields to hit.
  const std::string bytes = Bundle::Pack({{"a.json", "{}"}, {"b/c.png", "picture"}, {"d", ""}});
  for (const std::string& damaged : DamagedCopies(bytes)) {
    EXPECT_THROW(Bundle::FromBytes(damaged, "damaged"), DataError);
  }
}

// A catalogue names a bundle's edition by the CRC-32 of its whole file.
TEST_F(BundleTest, TheCrcOfABundleChangesWithItsContentAndTheOlderFormatStillReads) {
  const std::string first = Bundle::Pack({{"a.json", "{}"}});
  const std::string second = Bundle::Pack({{"a.json", "[]"}});
  EXPECT_NE(Crc32(first), Crc32(second));
  // The same content under another name must differ too.
  EXPECT_NE(Crc32(first), Crc32(Bundle::Pack({{"b.json", "{}"}})));

  // Rebuilds a bundle of the older format: drop the last 4 bytes, set the byte at index 4 to 1 and
  // append the CRC of the rest, lowest byte first.
  std::string older = first.substr(0, first.size() - 4);
  older[4] = 1;
  const std::uint32_t crc = Crc32(older);
  for (int shift = 0; shift < 32; shift += 8) older += static_cast<char>(crc >> shift);
  EXPECT_EQ(Bundle::FromBytes(older, "older")->Read("a.json"), "{}");
  // One flipped bit in the appended CRC is enough for a refusal.
  older[older.size() - 1] ^= 1;
  EXPECT_THROW(Bundle::FromBytes(older, "older"), DataError);
}

TEST(BundleManifest, ListsIndirectDependenciesOnceEvenInACycle) {
  // a needs b and c, b needs c and d, and d needs a again. The walk has to stop there, name c once
  // and leave a out of its own list. c has no entry and so no dependencies.
  const BundleManifest manifest({{"a", {"b", "c"}}, {"b", {"c", "d"}}, {"d", {"a"}}});
  EXPECT_THAT(manifest.AllDependencies("a"), ElementsAre("b", "c", "d"));
  EXPECT_THAT(manifest.AllDependencies("c"), ElementsAre());
}

}  // namespace
