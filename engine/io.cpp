#include "engine/io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>

namespace engine {

namespace fs = std::filesystem;

namespace {

// The variable's value; empty when it is unset, which is how an empty one counts too.
std::string_view Environment(const char* name) {
  const char* value = std::getenv(name);
  return value ? std::string_view(value) : std::string_view();
}

std::string Reason(int error) { return std::strerror(error); }

// Closes a descriptor on every way out of a function.
class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  int Get() const { return fd_; }
  // Closes now and reports the result: on some file systems a write error only shows here.
  bool Close() {
    const int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0;
  }

 private:
  int fd_;
};

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<size_t>(written));
  }
  return true;
}

// A name beside the target that no other writer uses: the process id tells processes
// apart, the counter tells apart the writes of one process.
fs::path TemporaryName(const fs::path& folder, const fs::path& file) {
  static std::atomic<unsigned long long> counter{0};
  return folder / ("." + file.filename().string() + ".tmp-" + std::to_string(::getpid()) + "-" +
                   std::to_string(counter.fetch_add(1)));
}

// Makes the rename itself durable. The new file is already in place when this runs,
// so a folder that cannot be synced (some file systems refuse) does not fail the write.
void SyncFolder(const fs::path& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

fs::path DataFolder(const fs::path& override) {
  if (!override.empty()) return override;
  if (const std::string_view data = Environment("TOWNLINK_DATA"); !data.empty()) return fs::path(data);
  // Base-directory variables must be absolute; a relative one is invalid and ignored.
  if (const std::string_view xdg = Environment("XDG_DATA_HOME"); !xdg.empty() && fs::path(xdg).is_absolute())
    return fs::path(xdg) / "townlink";
  if (const std::string_view home = Environment("HOME"); !home.empty())
    return fs::path(home) / ".local" / "share" / "townlink";
  // No home at all (a bare service account): keep the data next to where we run.
  return fs::path("townlink-data");
}

bool EnsureFolder(const fs::path& folder) {
  std::error_code ec;
  fs::create_directories(folder, ec);
  return fs::is_directory(folder, ec);
}

std::optional<std::string> ReadFile(const fs::path& file, std::uintmax_t cap, std::string* error) {
  auto fail = [&](const std::string& reason) -> std::optional<std::string> {
    if (error) *error = file.string() + ": " + reason;
    return std::nullopt;
  };
  // Non-blocking so that a FIFO put where a file belongs cannot hang the game on open;
  // the flag changes nothing for regular files.
  FileDescriptor fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  if (fd.Get() < 0) {
    if (errno == ENOENT || errno == ENOTDIR) return fail("missing");
    return fail("read error (" + Reason(errno) + ")");
  }
  // Checked on the open descriptor, so the answer is about the file we actually read.
  struct stat info {};
  if (::fstat(fd.Get(), &info) != 0) return fail("read error (" + Reason(errno) + ")");
  if (!S_ISREG(info.st_mode)) return fail("not a regular file");
  const auto size = static_cast<std::uintmax_t>(info.st_size);
  auto tooLarge = [&](std::uintmax_t seen) {
    return fail("too large (" + std::to_string(seen) + " bytes, limit " + std::to_string(cap) + ")");
  };
  if (size > cap) return tooLarge(size);

  std::string bytes;
  bytes.reserve(static_cast<size_t>(size));
  std::string chunk(64 * 1024, '\0');
  for (;;) {
    const ssize_t got = ::read(fd.Get(), chunk.data(), chunk.size());
    if (got < 0) {
      if (errno == EINTR) continue;
      return fail("read error (" + Reason(errno) + ")");
    }
    if (got == 0) break;
    bytes.append(chunk.data(), static_cast<size_t>(got));
    // The file may have grown since fstat: the cap holds for what we read, too.
    if (bytes.size() > cap) return tooLarge(bytes.size());
  }
  return bytes;
}

bool WriteFileAtomic(const fs::path& file, std::string_view bytes, std::string* error) {
  auto fail = [&](const std::string& reason) {
    if (error) *error = file.string() + ": " + reason;
    return false;
  };
  if (!file.has_filename()) return fail("not a file name");
  const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");

  // O_EXCL: never write into a file that already exists, such as a leftover of a crashed
  // run that happened to get our process id.
  fs::path temporary;
  int descriptor = -1;
  for (int attempt = 0; attempt < 16 && descriptor < 0; ++attempt) {
    temporary = TemporaryName(folder, file);
    descriptor = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (descriptor < 0 && errno != EEXIST) break;
  }
  if (descriptor < 0) return fail("cannot create a temporary file (" + Reason(errno) + ")");

  FileDescriptor fd(descriptor);
  auto discard = [&](const std::string& what) {
    const std::string reason = what + " (" + Reason(errno) + ")";
    ::unlink(temporary.c_str());
    return fail(reason);
  };
  if (!WriteAll(fd.Get(), bytes)) return discard("cannot write the temporary file");
  if (::fsync(fd.Get()) != 0) return discard("cannot flush the temporary file");
  if (!fd.Close()) return discard("cannot close the temporary file");
  if (::rename(temporary.c_str(), file.c_str()) != 0) return discard("cannot replace the file");
  SyncFolder(folder);
  return true;
}

}  // namespace engine
