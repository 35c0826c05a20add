// Pi in double precision, for the library's angles.
#pragma once

constexpr double Pi = 3.14159265358979323846;
