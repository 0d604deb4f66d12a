#pragma once
// ProcessMemory: the program's own memory figures (resident and peak resident size, heap in use)
// and the C library's allocator policy that keeps the resident size flat: large blocks (texture
// storage, frame buffers) are mapped on their own and unmapped when freed, and freed heap pages go
// back to the system after a screen is let go. Figures are zero where the system does not say.

#include <cstddef>

namespace hf {

class ProcessMemory {
public:
    // Blocks at least this large are mapped on their own, whatever was freed before.
    static constexpr std::size_t kMappedBlockBytes = 256 * 1024;
    // Free memory at the top of the heap kept for the next frame rather than given back.
    static constexpr std::size_t kKeptFreeTopBytes = 2 * 1024 * 1024;

    // Sets the allocator policy; once, at the start of the program (before the renderer).
    static void keepLargeBlocksMapped();
    // Gives free heap pages back to the system (after a scene's pictures were released).
    static void returnFreePages();

    // Resident set now and its peak over the process's life, kilobytes.
    static long residentKilobytes();
    static long peakResidentKilobytes();
    // Bytes the allocator has handed out and not had back (the sanitizers' count under them).
    static std::size_t heapInUse();
};

}  // namespace hf
