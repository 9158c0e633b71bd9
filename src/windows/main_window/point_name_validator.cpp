/*
 * Accepts point-name text only when all of it can be written in code page 932.
 */
#include "windows/main_window/point_name_validator.h"

#include "platform/files/code_page_932.h"

namespace torvenik {

QValidator::State PointNameValidator::validate(QString& input, int& /*pos*/) const {
    return CanWriteInCp932(input.toStdString()) ? Acceptable : Invalid;
}

}  // namespace torvenik
