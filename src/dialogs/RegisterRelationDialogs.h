#pragma once

namespace tolvane {

// Makes every relation dialog of this library available to the agents (RegisterRelationDialog), and
// the inspection report to the relations that open one.
void RegisterRelationDialogs();

} // namespace tolvane
