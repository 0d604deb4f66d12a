#include "engine/platform/ProcessMemory.h"

#include <cstdio>
#include <cstring>

#if defined(__GLIBC__) || defined(__EMSCRIPTEN__)
#include <malloc.h>
#endif

#if defined(__SANITIZE_ADDRESS__)
#define HF_MEMORY_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define HF_MEMORY_ASAN 1
#endif
#endif
#ifdef HF_MEMORY_ASAN
// The address sanitizer's runtime counts the heap it hands out (its own interface header is not
// always installed).
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace hf {

namespace {

// A "Name:   123 kB" line of /proc/self/status, in kilobytes; 0 when there is none.
long statusKilobytes(const char* name) {
    std::FILE* f = std::fopen("/proc/self/status", "r");
    if (!f) return 0;
    char line[256];
    long kb = 0;
    const std::size_t n = std::strlen(name);
    while (std::fgets(line, sizeof line, f))
        if (std::strncmp(line, name, n) == 0 && line[n] == ':') {
            std::sscanf(line + n + 1, "%ld", &kb);
            break;
        }
    std::fclose(f);
    return kb;
}

}  // namespace

void ProcessMemory::keepLargeBlocksMapped() {
#if defined(__GLIBC__) && !defined(HF_MEMORY_ASAN)
    // A fixed threshold also stops glibc from raising it after each large free, which would put
    // later pictures into the main heap, where freed holes stay resident.
    mallopt(M_MMAP_THRESHOLD, static_cast<int>(kMappedBlockBytes));
    // That also fixes the top-of-heap trim at 128 kB, so a frame's passing buffers (about a
    // megabyte) would be given back and faulted in again every frame.
    mallopt(M_TRIM_THRESHOLD, static_cast<int>(kKeptFreeTopBytes));
#endif
}

void ProcessMemory::returnFreePages() {
#if defined(__GLIBC__) && !defined(HF_MEMORY_ASAN)
    malloc_trim(0);
#endif
}

long ProcessMemory::residentKilobytes() {
    return statusKilobytes("VmRSS");
}

long ProcessMemory::peakResidentKilobytes() {
    return statusKilobytes("VmHWM");
}

std::size_t ProcessMemory::heapInUse() {
#ifdef HF_MEMORY_ASAN
    return __sanitizer_get_current_allocated_bytes();
#elif defined(__EMSCRIPTEN__)
    struct mallinfo info = mallinfo();  // the browser's C library has only the older form
    return static_cast<std::size_t>(info.uordblks) + static_cast<std::size_t>(info.hblkhd);
#elif defined(__GLIBC__)
    struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
#else
    return 0;
#endif
}

}  // namespace hf
