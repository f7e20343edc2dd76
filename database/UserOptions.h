#pragma once
// A few choices of this installation's users that the main frame and the job windows remember between
// runs ("useropt.brx" in the database folder). Its writers are the main frame's commands.

#include "foundation/Archive.h"

#include <cstdint>

class UserOptions : public Persistent {
public:
    static constexpr int32_t TypeId = 30100101;
    static constexpr const char* FileName = "useropt.brx";

    int32_t typeId() const override { return TypeId; }
    int io(Archive& archive) override;

    // Every error is passed over: a missing or damaged file leaves what was there. True when no error.
    bool load();
    bool save();

    int32_t openJobMode = 1;        // how the main frame opens a job: 0, 1 or 2
    int32_t jobInfoOption = 0;      // the job information sheet's choice
    int32_t jobCommandOption = 0;   // the main frame's job commands and the processes
    int32_t detailOption = 0;       // when the quantity detail and items windows are shown
    int32_t childCloseOption = 0;   // when a child window closes
};
