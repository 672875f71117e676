/*
 * Declares three progression states and the lookup of their names.
 */
#pragma once

namespace Orvel {

enum class ProgressionStatus { Start, Complete, Fail };

const char* ProgressionStatusName(ProgressionStatus status);

}  // namespace Orvel
