#pragma once
// What the tests on the DOS platform share: scoped variables and files, the texts of
// errors, children forked to run a part in, failing closes and small disks, and the
// fixture of two temporary drives.

#include <sys/types.h>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "platform/dos/boot.h"
#include "platform/dos/temp_drives.h"

namespace dos::test {

// Sets (or with nullopt removes) an environment variable until it goes.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, std::optional<std::string> value);
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;
  ~ScopedEnv();

 private:
  std::string name_;
  std::optional<std::string> old_;
};

// Files made in a directory, removed again when this goes.
class TempFiles {
 public:
  TempFiles(const std::filesystem::path& dir, const std::vector<const char*>& names);
  TempFiles(const TempFiles&) = delete;
  TempFiles& operator=(const TempFiles&) = delete;
  ~TempFiles();

 private:
  std::vector<std::filesystem::path> paths_;
};

// The message of the dos::Error that `call` throws, or "done".
std::string error_of(const std::function<void()>& call);
// What the dos::Error that `call` throws concerns, or "done".
std::string concerns_of(const std::function<void()>& call);

// Runs `body` in a forked child and gives back what it returned (or "exception: <text>").
std::string in_child(const std::function<std::string()>& body);
// The same without root's privileges: as nobody (uid and gid 65534) when run as root.
std::string as_unprivileged(const std::function<std::string()>& body);
inline constexpr uid_t unprivileged_user = 65534;

// From now on every close of a descriptor above 2 in this process fails with `error` and
// leaves it open (a seccomp filter): in a forked child, it stands for a file system whose
// close reports writes it could not finish, which cannot be had here. Throws when the
// filter cannot be set.
void fail_every_close(int error);

// In a forked child: a mount namespace of its own, and in it a tmpfs of `bytes` bytes
// mounted on `directory`, so that a full disk can be had. False when it cannot be set up
// (no privilege for it).
bool mount_small_tmpfs(const std::filesystem::path& directory, std::size_t bytes);
// The same for a file system that holds no user attributes (a ramfs), mode 0777.
bool mount_without_user_attributes(const std::filesystem::path& directory);

// Drives C: and D: on temporary directories (no other drive), and a new session on them
// (C: at its root) for each test.
class DosTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  std::filesystem::path c() const { return drives_.c(); }
  std::filesystem::path d() const { return drives_.d(); }
  const std::filesystem::path& root() const { return drives_.root(); }
  // Boots again with a drive table of our own ("C=...;D=...").
  void reboot_with_drives(const std::string& drives);

 private:
  TempDrives drives_;
  std::optional<ScopedEnv> drives_env_;
  ScopedEnv session_env_{"ZANTOR_SESSION", std::nullopt};
  ScopedEnv runtime_env_{"XDG_RUNTIME_DIR", std::nullopt};
  ScopedEnv path_env_{"PATH", std::nullopt};

 protected:
  BootedSession booted_;
};

}  // namespace dos::test
