// SPDX-License-Identifier: MIT
#include "test_support.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace blinkfetch::testing {
namespace {

void Redirect(int target, int fd, const std::function<void()>& body) {
  std::fflush(stdout);
  std::fflush(stderr);
  int saved = ::dup(target);
  ::dup2(fd, target);
  auto restore = [&] {
    ::dup2(saved, target);
    ::close(saved);
  };
  try {
    body();
  } catch (...) {
    restore();
    throw;
  }
  restore();
}

std::string Capture(int target, const std::function<void()>& body) {
  int fd = ::memfd_create("captured-output", 0);
  if (fd < 0) {
    throw std::runtime_error("memfd_create failed");
  }
  Redirect(target, fd, body);
  std::string captured;
  char buffer[4096];
  ::lseek(fd, 0, SEEK_SET);
  for (ssize_t got; (got = ::read(fd, buffer, sizeof buffer)) > 0;) {
    captured.append(buffer, static_cast<std::size_t>(got));
  }
  ::close(fd);
  return captured;
}

}  // namespace

TempDir::TempDir() {
  std::string pattern =
      (std::filesystem::temp_directory_path() / "blinkfetch-test-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) {
    throw std::runtime_error("mkdtemp failed");
  }
  path_ = pattern;
}

TempDir::~TempDir() {
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

std::string TempDir::PathOf(std::string_view name) const { return path_ + "/" + std::string(name); }

std::string TempDir::Write(std::string_view name, std::string_view content) const {
  std::string path = PathOf(name);
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) {
    throw std::runtime_error("cannot write " + path);
  }
  std::fwrite(content.data(), 1, content.size(), file);
  std::fclose(file);
  return path;
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string ReadTestData(std::string_view name) {
  return ReadFile(std::string(BLINKFETCH_TEST_DATA_DIR) + "/" + std::string(name));
}

std::string CaptureStdout(const std::function<void()>& body) {
  return Capture(STDOUT_FILENO, body);
}

std::string CaptureStderr(const std::function<void()>& body) {
  return Capture(STDERR_FILENO, body);
}

void WithStdoutFd(int fd, const std::function<void()>& body) { Redirect(STDOUT_FILENO, fd, body); }

void WithStdoutAt(const char* path, const std::function<void()>& body) {
  int fd = ::open(path, O_WRONLY | O_CLOEXEC);
  if (fd < 0) {
    throw std::runtime_error(std::string("cannot open ") + path);
  }
  try {
    Redirect(STDOUT_FILENO, fd, body);
  } catch (...) {
    ::close(fd);
    throw;
  }
  ::close(fd);
}

}  // namespace blinkfetch::testing
