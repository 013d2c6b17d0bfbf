// The menu's lists over a directory of 1,000 hostile names, as an unprivileged user: each
// list shows every entry it should, each in a form of its own; highlighting each directory
// and pressing Enter leads to exactly that host directory, whose own lists are right
// again; every file shown resolves to exactly its host file.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "menu/test_fixture.h"
#include "platform/dos/dos_path.h"
#include "platform/dos/error.h"
#include "platform/dos/test_support.h"
#include "platform/forms/controls/dir_list.h"
#include "platform/forms/controls/file_list.h"
#include "tests/e2e/hostile/hostile_tree.h"

namespace {

namespace fs = std::filesystem;
using hostile::printable;

class HostileDirectory : public menu::testing::MenuTest {
 protected:
  void SetUp() override {
    MenuTest::SetUp();
    hostile::make_hostile_directory(hostile_dir());
    // The unprivileged menu deletes the command file at its load and writes it at its end,
    // and starts the interpreter from the drive: the build tree may be out of its reach.
    ::chmod(menu_dir().c_str(), 0777);
    fs::remove(c() / "COMMAND.COM");
    fs::copy_file(COMMAND_COM, c() / "COMMAND.COM");
    ::chmod((c() / "COMMAND.COM").c_str(), 0755);
  }

  fs::path hostile_dir() const { return c() / "HOSTILE"; }
  forms::DirList& dir1() const { return control<forms::DirList>("Dir1"); }
  forms::FileList& file1() const { return control<forms::FileList>("File1"); }

  void problem(const std::string& text) { problems_.push_back(text); }
  std::string report() const {
    std::string out;
    for (std::size_t i = 0; i < problems_.size() && i < 40; ++i) out += problems_[i] + "\n";
    if (problems_.size() > 40)
      out += "... and " + std::to_string(problems_.size() - 40) + " more\n";
    return out;
  }

  // With Dir1 focused: highlight entry `entry` (the file list follows it), press Enter,
  // then `after`.
  void enter(int entry, std::function<void()> after) {
    dir1().set_list_index(entry);
    terminal.push(forms::key(forms::Key::Enter));
    then(std::move(after));
  }

  // The host entry a shown path resolves to, or none (a problem then).
  std::optional<fs::path> resolved(const std::string& shown, bool file) {
    try {
      return file ? dos::resolve_file(shown) : dos::resolve(shown);
    } catch (const dos::Error& e) {
      problem(printable(shown) + ": " + e.what());
      return std::nullopt;
    }
  }

  // A DOS form as a list shows it: something, and nothing that is not shown as itself
  // (control bytes, lower-case letters, backslashes).
  void check_form(std::string_view name, const std::string& where) {
    const bool bad = name.empty() || std::any_of(name.begin(), name.end(), [](char ch) {
                       const auto c = static_cast<unsigned char>(ch);
                       return c < 0x20 || c == 0x7F || (c >= 'a' && c <= 'z') || c == '\\';
                     });
    if (bad) problem(where + ": shows the form " + printable(name));
  }

  // The entries shown resolve one to one onto the host entries expected.
  void check_entries(const std::vector<std::string>& shown, const std::set<fs::path>& expected,
                     bool files, const std::string& where) {
    std::set<fs::path> reached;
    for (const auto& path : shown) {
      check_form(path.substr(path.rfind('\\') + 1), where);
      const auto host = resolved(path, files);
      if (!host) continue;
      if (!expected.count(*host))
        problem(where + ": " + printable(path) + " resolves to " + printable(host->native()));
      if (!reached.insert(*host).second)
        problem(where + ": a second entry resolves to " + printable(host->native()));
    }
    for (const auto& host : expected)
      if (!reached.count(host)) problem(where + ": " + printable(host.native()) + " is not shown");
  }

  std::vector<std::string> subdirectories_shown() const {
    std::vector<std::string> out;
    for (int i = 0; i < dir1().list_count(); ++i) out.push_back(dir1().list(i));
    return out;
  }
  std::vector<std::string> files_shown() const {
    std::string dir = file1().path();
    if (dir.back() != '\\') dir += '\\';
    std::vector<std::string> out;
    for (int i = 0; i < file1().list_count(); ++i) out.push_back(dir + file1().list(i));
    return out;
  }

  // Both lists show `host`: Dir1 its subdirectories, File1 its files of the pattern.
  void check_lists(const fs::path& host, bool com) {
    const hostile::Expected want = hostile::expected_in(host);
    const std::string where = printable(dir1().path());
    if (file1().path() != dir1().path())
      problem(where + ": the file list shows " + printable(file1().path()));
    check_entries(subdirectories_shown(), want.directories, false, where + " (Dir1)");
    check_entries(files_shown(), com ? want.com_files : want.exe_files, true, where + " (File1)");
  }

  // Enters each subdirectory of C:\HOSTILE in turn and comes back by its parent entry.
  void walk(std::size_t next) {
    if (next == hostile_.size()) {
      std::set<fs::path> expected = hostile::expected_in(hostile_dir()).directories;
      if (entered_ != expected) problem("the directories entered are not the ones in C:\\HOSTILE");
      return finish();
    }
    enter(static_cast<int>(next), [this, next] {
      if (dir1().path() != hostile_[next])
        problem("Enter on " + printable(hostile_[next]) + " shows " + printable(dir1().path()));
      if (const auto host = resolved(dir1().path(), false)) {
        if (!entered_.insert(*host).second)
          problem("entered " + printable(host->native()) + " twice");
        check_lists(*host, false);
      }
      enter(-2, [this, next] {
        if (dir1().path() != "C:\\HOSTILE")
          problem("the parent entry leads to " + printable(dir1().path()));
        walk(next + 1);
      });
    });
  }

  // The file type "*.com", then the end of the menu.
  void finish() {
    click(menu::testing::option1_at(1));
    then([this] { check_lists(hostile_dir(), true); });
    click(menu::testing::command1_at);
  }

  std::vector<std::string> hostile_;  // Dir1's entries in C:\HOSTILE, as first read
  std::set<fs::path> entered_;
  std::vector<std::string> problems_;
};

TEST_F(HostileDirectory, EveryEntryIsShownAndLeadsToItself) {
  const std::string outcome = dos::test::as_unprivileged([this] {
    tab();  // Dir1
    then([this] {
      const auto shown = subdirectories_shown();
      const auto at = std::find(shown.begin(), shown.end(), "C:\\HOSTILE");
      if (at == shown.end()) return problem("C:\\HOSTILE is not listed");
      enter(static_cast<int>(at - shown.begin()), [this] {
        check_lists(hostile_dir(), false);
        hostile_ = subdirectories_shown();
        walk(0);
      });
    });
    const int status = run();
    return report() + "status " + std::to_string(status) + " " + errors.str();
  });
  EXPECT_EQ(outcome, "status 0 ");
  EXPECT_EQ(command_file_bytes(), menu::testing::exit_line);
}

}  // namespace
