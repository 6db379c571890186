/* Help context numbers of the dialogs; the Help buttons pass them to the help viewer. */
#define IDH_ANGLE 17000
#define IDH_ANGULARITY 17001
#define IDH_CIRCULAR_RUNOUT 17002
#define IDH_CONC_COAX 17003
#define IDH_DISTANCE 17004
#define IDH_PARALLELISM 17005
#define IDH_PERPENDICULARITY 17006
#define IDH_POSITION 17007
#define IDH_TOTAL_RUNOUT 17008
#define IDH_SELECT_FEATURE 7009
#define IDH_INSPECTION_REPORT 12000
