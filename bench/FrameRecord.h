#pragma once
// FrameRecord: a --frame-stats file read back, one row a frame, and a figure over the rows a
// benchmark picks.

#include <functional>
#include <string>
#include <vector>

#include "bench/Spread.h"

struct FrameRow {
    long long frame = 0;
    double end = 0, interval = 0, work = 0, cpu = 0;  // milliseconds; end on the monotonic clock
    int scene = -1;
    std::string doing;
};

class FrameRecord {
public:
    // The rows of the file; none when it cannot be read.
    static FrameRecord read(const std::string& path);
    const std::vector<FrameRow>& rows() const { return rows_; }
    // `field` of the rows `keep` accepts.
    std::vector<double> values(double FrameRow::*field, const std::function<bool(const FrameRow&)>& keep) const;
    // The first row `keep` accepts; null when none does.
    const FrameRow* first(const std::function<bool(const FrameRow&)>& keep) const;

private:
    std::vector<FrameRow> rows_;
};
