// Where text sits in a control: horizontally and vertically.
#pragma once

namespace forms {

enum class TAlignment { taLeftJustify, taRightJustify, taCenter };
enum class TTextLayout { tlTop, tlCenter, tlBottom };

} // namespace forms
