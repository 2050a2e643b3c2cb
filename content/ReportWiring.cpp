// Which game events the run report records. Each module's events are added here as the module
// lands.
#include "content/RunReport.h"

namespace content {

void WireReportEvents() {}

}  // namespace content
