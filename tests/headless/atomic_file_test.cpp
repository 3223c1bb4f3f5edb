// Files put in place together or not at all, under names the folder accepts.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "platform/headless/atomic_file.h"
#include "platform/headless/output_file_error.h"

namespace headless {
namespace {

namespace fs = std::filesystem;

// Runs AtomicFile and CommitTogether on real files in a folder made for each test and deleted with
// its fixture. Text goes in through an AtomicFile's descriptor, a commit follows, and the folder's
// listing and contents are then compared with what should be there. The files are destroyed before
// that listing, so a temporary or a copy set aside that outlives them fails the test. One table
// makes a joint commit fail at different places; another commits names near the length limit.
class AtomicFileTest : public ::testing::Test {
 protected:
  AtomicFileTest() {
    // mkdtemp fills in the X's in place, so the pattern has to be a writable array.
    char pattern[] = "/tmp/glimmerfall-atomic-test-XXXXXX";
    directory = mkdtemp(pattern);
  }
  ~AtomicFileTest() override { fs::remove_all(directory); }

  std::string PathOf(const std::string& name) const { return (directory / name).string(); }

  // A missing file reads as an empty string, so contents alone cannot prove absence; Names() does
  // that.
  std::string Read(const std::string& name) const {
    std::ifstream in(PathOf(name), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }

  void Write(const std::string& name, const std::string& text) const {
    std::ofstream(PathOf(name), std::ios::binary) << text;
  }

  // A short write counts as a failure; ASSERT_EQ then leaves only this helper, and the calling
  // test runs on.
  static void Write(AtomicFile& file, const std::string& text) {
    ASSERT_EQ(::write(file.Descriptor(), text.data(), text.size()),
              static_cast<ssize_t>(text.size()));
  }

  std::set<std::string> Names() const {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(directory)) {
      names.insert(entry.path().filename().string());
    }
    return names;
  }

  fs::path directory;
};

const std::vector<std::string> kNames = {"show.gif", "show.png", "show.jsonl"};

struct FailedMove {
  std::string name;
  std::size_t files;                             // the first of kNames
  std::map<std::string, std::string> existing;  // name: its contents before
  std::size_t failing;                          // a folder takes its place after it is made
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in FailedMove's namespace.
void PrintTo(const FailedMove& c, std::ostream* out) { *out << c.name; }

class CommitTogetherFails : public AtomicFileTest,
                            public ::testing::WithParamInterface<FailedMove> {};

TEST_P(CommitTogetherFails, LeavingEveryDestinationAsItWas) {
  const FailedMove& c = GetParam();
  for (const auto& [name, text] : c.existing) Write(name, text);
  {
    std::vector<std::unique_ptr<AtomicFile>> files;
    std::vector<AtomicFile*> all;
    for (std::size_t i = 0; i < c.files; ++i) {
      files.push_back(std::make_unique<AtomicFile>(PathOf(kNames[i])));
      Write(*files.back(), "new " + kNames[i]);
      all.push_back(files.back().get());
    }
    // A folder cannot be made where a file stands; fs::remove just returns false if nothing is
    // there. The swap follows the making of the files, so it is the commit that meets the folder.
    fs::remove(PathOf(kNames[c.failing]));
    fs::create_directory(PathOf(kNames[c.failing]));
    try {
      CommitTogether(all);
      FAIL() << "committed";
    } catch (const OutputFileError& error) {
      EXPECT_EQ(std::string(error.what()),
                "cannot write '" + PathOf(kNames[c.failing]) + "': Is a directory");
    }
  }
  // A destination that was not there before must be absent again: in SecondAfterANewFirst only
  // show.png, the folder, may remain, without show.gif.
  std::set<std::string> expected = {kNames[c.failing]};
  for (const auto& [name, text] : c.existing) {
    if (name == kNames[c.failing]) continue;
    expected.insert(name);
    EXPECT_EQ(Read(name), text) << name;
  }
  EXPECT_EQ(Names(), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CommitTogetherFails,
    ::testing::Values(
        FailedMove{"SecondAfterAnOldFirst", 2, {{"show.gif", "old show.gif"}}, 1},
        FailedMove{"SecondAfterANewFirst", 2, {}, 1},
        FailedMove{"ThirdAfterTwoOld", 3, {{"show.gif", "old gif"}, {"show.png", "old png"}}, 2},
        FailedMove{"FirstBeforeAnOldSecond", 2, {{"show.png", "old png"}}, 0}),
    [](const auto& info) { return info.param.name; });

TEST_F(AtomicFileTest, CommitTogetherReplacesOldFilesAndLeavesNothingAside) {
  Write("show.gif", "old");
  {
    AtomicFile gif(PathOf("show.gif"));
    AtomicFile trace(PathOf("show.jsonl"));
    Write(gif, "new gif");
    Write(trace, "new trace");
    CommitTogether({&gif, &trace});
  }
  EXPECT_EQ(Names(), (std::set<std::string>{"show.gif", "show.jsonl"}));
  EXPECT_EQ(Read("show.gif"), "new gif");
  EXPECT_EQ(Read("show.jsonl"), "new trace");
}

// Each as long as a name may be: the temporary name is cut to fit, never inside a character.
class AtomicFileNames : public AtomicFileTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(AtomicFileNames, AnyNameTheFolderTakesIsWritten) {
  const std::string name = GetParam();
  {
    AtomicFile file(PathOf(name));
    const std::string temporary = fs::path(file.TemporaryPath()).filename().string();
    EXPECT_LE(temporary.size(), 255u);
    // The name's start, ".", eight letters and ".part"; cut between two characters.
    ASSERT_GT(temporary.size(), 14u);
    const std::string start = temporary.substr(0, temporary.size() - 14);
    EXPECT_EQ(name.compare(0, start.size(), start), 0) << temporary;
    // UTF-8 continuation bytes have the form 10xxxxxx, so the first byte left out must not be one.
    // With the three-byte characters, a start of 241 bytes would leave out 0x8A and fail; 240
    // leaves out 0xE8 and passes.
    EXPECT_NE(static_cast<unsigned char>(name[start.size()]) & 0xC0, 0x80) << temporary;
    EXPECT_EQ(temporary.substr(temporary.size() - 5), ".part");
    Write(file, "shown");
    file.Commit();
  }
  EXPECT_EQ(Names(), std::set<std::string>{name});
  EXPECT_EQ(Read(name), "shown");
}

std::string Repeated(const std::string& piece, std::size_t times) {
  std::string text;
  for (std::size_t i = 0; i < times; ++i) text += piece;
  return text;
}

// Even the shortest name has to be cut: 242 bytes and the 14 added make 256, one over the limit.
// The others have 255 and 253 bytes, so the sizes also give distinct test names.
INSTANTIATE_TEST_SUITE_P(
    Lengths, AtomicFileNames,
    ::testing::Values(Repeated("a", 238) + ".png", Repeated("a", 251) + ".gif",
                      Repeated("\xE8\x8A\xB1", 83) + ".gif"),
    [](const auto& info) { return "Bytes" + std::to_string(info.param.size()); });

}  // namespace
}  // namespace headless
