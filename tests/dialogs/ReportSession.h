#pragma once

#include "DialogSession.h"
#include "report/dialog/FormInspectionRpt.h"

namespace tolvane::dialogstest {

// A session whose relations of the report group open the inspection report.
class ReportSession : public DialogSession {
protected:
    void SetUp() override {
        DialogSession::SetUp();
        FormInspectionRpt::Register();
    }
    void TearDown() override {
        DialogSession::TearDown();
        UnregisterInspectionReport();
    }
};

} // namespace tolvane::dialogstest
