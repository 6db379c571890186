#pragma once

namespace tolvane {

// Makes every relation dialog of this library available to the agents (RegisterRelationDialog).
void RegisterRelationDialogs();

} // namespace tolvane
