#pragma once
#include <map>
#include <string>

// An analytics event's parameters: text keys to text values (numbers as plain decimals).
using AnalyticsParams = std::map<std::string, std::string>;
