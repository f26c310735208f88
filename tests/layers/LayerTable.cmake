# Two layers, high over low, for the include check's own test: the sources beside it break the table.
set(MERIDANTE_LAYERS low;high)
set(low_FILES low/A.h;low/B.h;low/Low.h;low/Low.cpp)
set(low_SEES low)
set(high_FILES high/High.h)
set(high_SEES high;low)
