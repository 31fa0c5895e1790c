#pragma once

namespace sz {

// The index of the supplement tables (one probe a lookup instead of a walk through every table)
// holds every language and is built on the first lookup that no table answers. At start-up it
// is put off: lookups walk the tables of their own language until the window has been drawn,
// and the index is then built on the shared thread pool. Lookups answer the same either way.
void deferLookupIndex();
void buildLookupIndexInBackground();

} // namespace sz
