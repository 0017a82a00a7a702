// SPDX-License-Identifier: MIT
/* The floor for start-up cost: a static C program that reads the same six
   files as blinkfetch with plain system calls and writes a screen of the
   same size, in a write per piece as blinkfetch once did (70), or built in
   a buffer and written once, as blinkfetch does now, when built with
   -DFLOOR_ONE_WRITE. It formats nothing and decides nothing. */
#include <fcntl.h>
#include <stdio.h>
#include <string.h>
#include <unistd.h>

static char buffer[65536];

static void read_file(const char *path) {
  int fd = open(path, O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    return;
  }
  while (read(fd, buffer, sizeof buffer) > 0) {
  }
  close(fd);
}

static void write_all(const char *bytes, size_t size) {
  if (write(1, bytes, size) != (ssize_t)size) {
    _exit(217);
  }
}

#ifdef FLOOR_ONE_WRITE
static char screen[4096];
static size_t screen_size;

static void put(const char *bytes, size_t size) {
  memcpy(screen + screen_size, bytes, size);
  screen_size += size;
}
#else
static void put(const char *bytes, size_t size) { write_all(bytes, size); }
#endif

int main(void) {
  static const char *const files[] = {
      "/etc/os-release",
      "/proc/sys/kernel/hostname",
      "/proc/sys/kernel/ostype",
      "/proc/sys/kernel/osrelease",
      "/proc/uptime",
      "/proc/meminfo",
  };
  for (size_t i = 0; i < sizeof files / sizeof files[0]; ++i) {
    read_file(files[i]);
  }
  static const char value[40] = "value";
  put("\x1b[2J\x1b[H", 7);
  put("\x1b[97m", 5);
  for (int i = 0; i < 8; ++i) {
    put("               \n", 16);
  }
  put("\x1b[93m", 5);
  for (int row = 2; row <= 6; ++row) {
    char move[16];
    int n = snprintf(move, sizeof move, "\x1b[%d;20H", row);
    put(move, (size_t)n);
    put("\xef\x84\x89", 3);
  }
  put("\x1b[97m", 5);
  for (int row = 2; row <= 6; ++row) {
    char move[16];
    int n = snprintf(move, sizeof move, "\x1b[%d;22H", row);
    put(move, (size_t)n);
    put(value, row <= 4 ? 40 : 20);
  }
  for (int i = 0; i < 12; ++i) {
    char move[16];
    char color[8];
    int n = snprintf(move, sizeof move, "\x1b[7;%dH", 20 + 2 * i);
    put(move, (size_t)n);
    n = snprintf(color, sizeof color, "\x1b[%dm", 90 + (i + 1) % 10);
    put(color, (size_t)n);
    put("\xe2\x96\x84\n", 4);
  }
  put("\x1b[0m", 4);
  put("\x1b[10;1H", 7);
#ifdef FLOOR_ONE_WRITE
  write_all(screen, screen_size);
#endif
  return 0;
}
