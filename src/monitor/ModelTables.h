#pragma once

namespace sz::monitor::tables {

struct ModelRow {
    const char* key;
    const char* value;
};

extern const ModelRow kMarketingNames[]; // identifier → marketing name
extern const int kMarketingNameCount;
extern const ModelRow kProductionYears[]; // identifier → year text
extern const int kProductionYearCount;
extern const ModelRow kYearPrefixes[]; // identifier prefix → year text, first match wins
extern const int kYearPrefixCount;

} // namespace sz::monitor::tables
