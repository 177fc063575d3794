// One element to be written: its name, its attributes in writing order and its text content.
#pragma once

#include <string>
#include <vector>

namespace tevrin {

struct XmlAttribute {
    std::string Name;
    std::string Value;
};

struct XmlElement {
    std::string Name;
    std::string Content;
    std::vector<XmlAttribute> Attributes;
};

}  // namespace tevrin
