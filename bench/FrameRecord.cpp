/*
 * Loads a tab-separated frame log into rows once, then answers queries over them in file order,
 * with the caller's predicate choosing the rows.
 */
#include "bench/FrameRecord.h"

#include <cstdlib>
#include <fstream>
#include <sstream>


FrameRecord FrameRecord::read(const std::string& path) {
    FrameRecord r;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        // Blank lines, # comments and the column header, which starts with "frame", carry no data.
        if (line.empty() || line[0] == '#' || line.compare(0, 5, "frame") == 0) continue;
        std::istringstream s(line);
        FrameRow row;
        std::string cell;
        std::vector<std::string> cells;
        while (std::getline(s, cell, '\t')) cells.push_back(cell);
        // A row with fewer than seven cells is dropped whole; cells past the seventh are ignored.
        if (cells.size() < 7) continue;
        row.frame = std::atoll(cells[0].c_str());
        row.end = std::atof(cells[1].c_str());
        row.interval = std::atof(cells[2].c_str());
        row.work = std::atof(cells[3].c_str());
        row.cpu = std::atof(cells[4].c_str());
        row.scene = std::atoi(cells[5].c_str());
        row.doing = cells[6];
        r.rows_.push_back(std::move(row));
    }
    return r;
}

std::vector<double> FrameRecord::values(double FrameRow::*field,
                                        const std::function<bool(const FrameRow&)>& keep) const {
    std::vector<double> out;
    for (const FrameRow& row : rows_)
        if (keep(row)) out.push_back(row.*field);
    return out;
}

// The pointer leads into rows_, so it is valid only while this record lives unchanged.
const FrameRow* FrameRecord::first(const std::function<bool(const FrameRow&)>& keep) const {
    for (const FrameRow& row : rows_)
        if (keep(row)) return &row;
    return nullptr;
}
