<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="zh_CN">
<context>
    <name>AboutDialog</name>
    <message>
        <source>关于星衡策</source>
        <translation>About Xinghengce</translation>
    </message>
    <message>
        <source>&lt;h3&gt;星衡策 %1&lt;/h3&gt;&lt;p&gt;江恩理论的价位与时间计算和画图工具。&lt;br&gt;Gann-method price and time calculators and charts.&lt;/p&gt;&lt;p&gt;本程序是自由软件：你可以依照自由软件基金会发布的&lt;br&gt;GNU 通用公共许可证第 3 版或（由你选择）任何更新的版本&lt;br&gt;再发布和修改它。本程序不附带任何担保。&lt;/p&gt;&lt;p&gt;Licence: GPL-3.0-or-later — &lt;a href=&quot;https://www.gnu.org/licenses/gpl-3.0.html&quot;&gt;GNU GPL v3&lt;/a&gt;&lt;/p&gt;</source>
        <translation>&lt;h3&gt;Xinghengce %1&lt;/h3&gt;&lt;p&gt;Gann-method price and time calculators and charts.&lt;/p&gt;&lt;p&gt;This program is free software: you can redistribute it and/or modify it under the terms of the&lt;br&gt;GNU General Public License as published by the Free Software Foundation, either version 3&lt;br&gt;of the License, or (at your option) any later version. It comes with no warranty.&lt;/p&gt;&lt;p&gt;Licence: GPL-3.0-or-later — &lt;a href=&quot;https://www.gnu.org/licenses/gpl-3.0.html&quot;&gt;GNU GPL v3&lt;/a&gt;&lt;/p&gt;</translation>
    </message>
</context>
<context>
    <name>AppContext</name>
    <message>
        <source>文件 &quot;%1&quot; 不存在：请先计算，生成节点表后再打开。</source>
        <translation>File &quot;%1&quot; does not exist: calculate first to write the node table, then open it.</translation>
    </message>
    <message>
        <source>无法打开文件 &quot;%1&quot;：没有可用的文本编辑器</source>
        <translation>Cannot open file &quot;%1&quot;: no text editor available</translation>
    </message>
</context>
<context>
    <name>AppShortcuts</name>
    <message>
        <source>找不到使用说明 README.md：请重新安装 xinghengce 软件包</source>
        <translation>User guide README.md not found: please reinstall the xinghengce package</translation>
    </message>
    <message>
        <source>无法打开使用说明 &quot;%1&quot;：没有可用的查看程序</source>
        <translation>Cannot open the user guide &quot;%1&quot;: no viewer available</translation>
    </message>
</context>
<context>
    <name>ChartImage</name>
    <message>
        <source>PNG 图片 (*.png);;BMP 位图 (*.bmp);;SVG 矢量图 (*.svg);;PDF 文档 (*.pdf)</source>
        <translation>PNG image (*.png);;BMP bitmap (*.bmp);;SVG vector image (*.svg);;PDF document (*.pdf)</translation>
    </message>
</context>
<context>
    <name>ChartPopupMenu</name>
    <message>
        <source>划线</source>
        <translation>Draw</translation>
    </message>
    <message>
        <source>全屏显示</source>
        <translation>Full screen</translation>
    </message>
    <message>
        <source>正常显示</source>
        <translation>Normal view</translation>
    </message>
    <message>
        <source>结束划线</source>
        <translation>Stop drawing</translation>
    </message>
</context>
<context>
    <name>ChartToolbar</name>
    <message>
        <source>保存图片</source>
        <translation>Save picture</translation>
    </message>
    <message>
        <source>撤销</source>
        <translation>Undo</translation>
    </message>
    <message>
        <source>放大</source>
        <translation>Zoom in</translation>
    </message>
    <message>
        <source>缩小</source>
        <translation>Zoom out</translation>
    </message>
    <message>
        <source>红色画笔</source>
        <translation>Red pen</translation>
    </message>
    <message>
        <source>橙色画笔</source>
        <translation>Orange pen</translation>
    </message>
    <message>
        <source>黄色画笔</source>
        <translation>Yellow pen</translation>
    </message>
    <message>
        <source>绿色画笔</source>
        <translation>Green pen</translation>
    </message>
    <message>
        <source>蓝色画笔</source>
        <translation>Blue pen</translation>
    </message>
    <message>
        <source>粗线（4 像素）</source>
        <translation>Thick line (4 pixels)</translation>
    </message>
    <message>
        <source>中线（2 像素）</source>
        <translation>Medium line (2 pixels)</translation>
    </message>
    <message>
        <source>细线（1 像素）</source>
        <translation>Thin line (1 pixel)</translation>
    </message>
    <message>
        <source>中心射线</source>
        <translation>Ray from the centre</translation>
    </message>
    <message>
        <source>箭头线</source>
        <translation>Arrow</translation>
    </message>
    <message>
        <source>矩形</source>
        <translation>Rectangle</translation>
    </message>
    <message>
        <source>椭圆</source>
        <translation>Ellipse</translation>
    </message>
    <message>
        <source>十字线</source>
        <translation>Cross</translation>
    </message>
    <message>
        <source>米字线</source>
        <translation>Star</translation>
    </message>
    <message>
        <source>显示全图</source>
        <translation>Fit the whole chart</translation>
    </message>
    <message>
        <source>打印</source>
        <translation>Print</translation>
    </message>
</context>
<context>
    <name>CyclePage</name>
    <message>
        <source>循环单位</source>
        <translation>Cycle unit</translation>
    </message>
    <message>
        <source>该选项和循环周期二选一</source>
        <translation>Either this or the cycle period</translation>
    </message>
    <message>
        <source>一个循环单位代表圆上的1度，360个单位为一周</source>
        <translation>One unit is 1 degree of the circle; 360 units make a full turn</translation>
    </message>
    <message>
        <source>循环周期</source>
        <translation>Cycle period</translation>
    </message>
    <message>
        <source>该选项和循环单位二选一</source>
        <translation>Either this or the cycle unit</translation>
    </message>
    <message>
        <source>圆的一周代表的年数</source>
        <translation>Years one full turn of the circle stands for</translation>
    </message>
    <message>
        <source>年</source>
        <translation>years</translation>
    </message>
    <message>
        <source>受制约于</source>
        <translation>Shape</translation>
    </message>
    <message>
        <source>只显示该图形各角所对应的时间节点</source>
        <translation>Show only the dates at this shape&apos;s corners</translation>
    </message>
    <message>
        <source>起始时间</source>
        <translation>Start time</translation>
    </message>
    <message>
        <source>计算重要变
盘时间节点</source>
        <translation>Calculate
turning dates</translation>
    </message>
    <message>
        <source>点击该按钮，右边将根据设置出现重要的变盘时间点。</source>
        <translation>Click to list the important turning dates on the right.</translation>
    </message>
</context>
<context>
    <name>ExportDialog</name>
    <message>
        <source>导出 %1</source>
        <translation>Export %1</translation>
    </message>
    <message>
        <source>CSV 表格（UTF-8）</source>
        <translation>CSV table (UTF-8)</translation>
    </message>
    <message>
        <source>iCalendar 日历（每个日期一个事件）</source>
        <translation>iCalendar (one event per date)</translation>
    </message>
    <message>
        <source>提前提醒</source>
        <translation>Remind</translation>
    </message>
    <message>
        <source>天</source>
        <translation>days</translation>
    </message>
    <message>
        <source>导出…</source>
        <translation>Export…</translation>
    </message>
    <message>
        <source>iCalendar 文件 (*.ics)</source>
        <translation>iCalendar files (*.ics)</translation>
    </message>
    <message>
        <source>CSV 文件 (*.csv)</source>
        <translation>CSV files (*.csv)</translation>
    </message>
</context>
<context>
    <name>Grid9Page</name>
    <message>
        <source>起始点位（价格）,填
写的是历史高点或低点。</source>
        <translation>Start price: a historic
high or low.</translation>
    </message>
    <message>
        <source>这里填写间隔点位（价格），如上证间隔10点填写10即可；

若是下降四方螺旋，点位为 -10，填写完成后单击计算按钮。</source>
        <translation>The price step, e.g. 10 for steps of 10 points;

for a falling spiral enter -10, then click Calculate.</translation>
    </message>
    <message>
        <source>这里填写间隔时间，如上证间隔3天填写3即可；

填写完成后单击计算按钮。</source>
        <translation>The time step, e.g. 3 for steps of 3 days;

then click Calculate.</translation>
    </message>
    <message>
        <source>这里为起始时间选择

按天为循环单位-具体到日即可；

按天循环时，一年的起点取3月21日春分。</source>
        <translation>The start date

For a day cycle the day is enough;

the year of a day cycle starts at the March equinox (21 March).</translation>
    </message>
    <message>
        <source>这里为市场起始点位或起始时间</source>
        <translation>Start price or start time of the market</translation>
    </message>
    <message>
        <source>黄色部分为压力位（时间）及支撑位（时间）

江恩99格原理：

左下角为起始点，为数字1，由下向上依次填写数字1-9；
然后跳转到右边一列，依次填写数字10-18，依次类推；

压力位及阻力位：

黄色部分。

任何交易的股票、期货或商品，都会在99格的某个数字上遇到支撑；
同样，也会在某个数字上遇到阻力。</source>
        <translation>Yellow cells are resistance and support (prices or dates)

The 9×9 grid:

The bottom-left cell is the start, number 1; numbers 1-9 run upwards;
then the next column to the right holds 10-18, and so on.

Resistance and support:

the yellow cells.

Every traded stock, future or commodity finds support at some number of the grid,
and resistance at another.</translation>
    </message>
    <message>
        <source>点位九九格</source>
        <translation>Price 9×9 grid</translation>
    </message>
    <message>
        <source>市场名称：</source>
        <translation>Market:</translation>
    </message>
    <message>
        <source>添加市场</source>
        <translation>Add market</translation>
    </message>
    <message>
        <source>起始点位：</source>
        <translation>Start price:</translation>
    </message>
    <message>
        <source>步长：</source>
        <translation>Step:</translation>
    </message>
    <message>
        <source>计算</source>
        <translation>Calculate</translation>
    </message>
    <message>
        <source>时间九九格</source>
        <translation>Time 9×9 grid</translation>
    </message>
    <message>
        <source>起始时间：</source>
        <translation>Start time:</translation>
    </message>
    <message>
        <source>间隔：</source>
        <translation>Step:</translation>
    </message>
    <message>
        <source>天</source>
        <translation>days</translation>
    </message>
</context>
<context>
    <name>HexagonPage</name>
    <message>
        <source>六角形结构绘制</source>
        <translation>Hexagon drawing</translation>
    </message>
    <message>
        <source>个循环</source>
        <translation>turns</translation>
    </message>
    <message>
        <source>画图学习</source>
        <translation>Draw and learn</translation>
    </message>
    <message>
        <source>时间六角形</source>
        <translation>Time hexagon</translation>
    </message>
    <message>
        <source>循环圈数</source>
        <translation>Turns</translation>
    </message>
    <message>
        <source>循环单位</source>
        <translation>Cycle unit</translation>
    </message>
    <message>
        <source>循环周期</source>
        <translation>Cycle period</translation>
    </message>
    <message>
        <source>年</source>
        <translation>yrs</translation>
    </message>
    <message>
        <source>起始
时间</source>
        <translation>Start
time</translation>
    </message>
    <message>
        <source>计算节点</source>
        <translation>Calculate</translation>
    </message>
    <message>
        <source>打开文件</source>
        <translation>Open file</translation>
    </message>
    <message>
        <source>时间价位六角形</source>
        <translation>Time and price hexagon</translation>
    </message>
    <message>
        <source>起始点位</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>下降螺旋</source>
        <translation>Falling spiral</translation>
    </message>
    <message>
        <source>调整字体</source>
        <translation>Font size</translation>
    </message>
    <message>
        <source>计算点位</source>
        <translation>Calculate</translation>
    </message>
    <message>
        <source>4分钟|1小时|1天|1周|1月|1年</source>
        <translation>4 minutes|1 hour|1 day|1 week|1 month|1 year</translation>
    </message>
</context>
<context>
    <name>MarketBox</name>
    <message>
        <source>在这里可以选择操作的市场及个股,
删除个股（市场）：点右键-删除。</source>
        <translation>Choose the market or stock here;
to delete one: right-click, Delete.</translation>
    </message>
    <message>
        <source>添加新市场或个股：在这里输入新市场名称后单击添加市场。</source>
        <translation>To add a market or stock: type its name here, then click Add market.</translation>
    </message>
    <message>
        <source>删除市场</source>
        <translation>Delete market</translation>
    </message>
    <message>
        <source>市场名称不能包含换行符</source>
        <translation>A market name cannot contain a line break</translation>
    </message>
    <message>
        <source>启动时未能读取文件 &quot;%1&quot;，为免覆盖该文件，本次添加或删除的市场没有保存。</source>
        <translation>File &quot;%1&quot; could not be read at start; so as not to overwrite it, the markets added or deleted since were not saved.</translation>
    </message>
</context>
<context>
    <name>MatrixPage</name>
    <message>
        <source>矩阵超过 %1 格，请用命令行导出：xhc matrix … --format csv</source>
        <translation>The matrix has more than %1 cells; export it with the command line: xhc matrix … --format csv</translation>
    </message>
    <message>
        <source>跑图设置</source>
        <translation>Chart</translation>
    </message>
    <message>
        <source>循环圈数</source>
        <translation>Turns</translation>
    </message>
    <message>
        <source>调整字体</source>
        <translation>Font size</translation>
    </message>
    <message>
        <source>下降螺旋</source>
        <translation>Falling spiral</translation>
    </message>
    <message>
        <source>跑图无米字</source>
        <translation>No diagonals</translation>
    </message>
    <message>
        <source>点位设置</source>
        <translation>Price</translation>
    </message>
    <message>
        <source>起始点位</source>
        <translation>Start price</translation>
    </message>
    <message>
        <source>步长</source>
        <translation>Step</translation>
    </message>
    <message>
        <source>点位跑图</source>
        <translation>Price matrix</translation>
    </message>
    <message>
        <source>时间设置</source>
        <translation>Time</translation>
    </message>
    <message>
        <source>起始时间</source>
        <translation>Start time</translation>
    </message>
    <message>
        <source>时间间隔</source>
        <translation>Time step</translation>
    </message>
    <message>
        <source>单位</source>
        <translation>Unit</translation>
    </message>
    <message>
        <source>黄金分割数列</source>
        <translation>Golden-ratio numbers</translation>
    </message>
    <message>
        <source>时间跑图</source>
        <translation>Time matrix</translation>
    </message>
    <message>
        <source>辅助设置</source>
        <translation>Aids</translation>
    </message>
    <message>
        <source>画射线</source>
        <translation>Draw rays</translation>
    </message>
    <message>
        <source>分钟|小时|天|周|月|年</source>
        <translation>minute|hour|day|week|month|year</translation>
    </message>
</context>
<context>
    <name>PriceChartPage</name>
    <message>
        <source>行情文件 (*.csv *.txt *.day *.CSV *.TXT *.DAY);;所有文件 (*)</source>
        <translation>Price data (*.csv *.txt *.day *.CSV *.TXT *.DAY);;All files (*)</translation>
    </message>
    <message>
        <source>打开行情</source>
        <translation>Open prices</translation>
    </message>
    <message>
        <source>打开 CSV、TXT 或 .day 行情文件 (Ctrl+O)，也可把文件拖到本页</source>
        <translation>Open a CSV, TXT or .day price file (Ctrl+O), or drop a file on this page</translation>
    </message>
    <message>
        <source>未打开行情</source>
        <translation>No prices open</translation>
    </message>
    <message>
        <source>对数坐标</source>
        <translation>Log scale</translation>
    </message>
    <message>
        <source>绿涨红跌</source>
        <translation>Green up, red down</translation>
    </message>
    <message>
        <source>按K线计时</source>
        <translation>Count bars</translation>
    </message>
    <message>
        <source>时间方法的天数按K线根数计，否则按日历天数计</source>
        <translation>Time methods count bars instead of calendar days</translation>
    </message>
    <message>
        <source>假日文件</source>
        <translation>Holidays</translation>
    </message>
    <message>
        <source>打开假日文件：最后一根K线之后按工作日推算，跳过其中的假日（每行一个日期）</source>
        <translation>Open a holiday file: after the last bar, count working days and skip its holidays (one date a line)</translation>
    </message>
    <message>
        <source>自动</source>
        <translation>auto</translation>
    </message>
    <message>
        <source>四方与九九的价格步长；空白时取锚点价格的约 1%</source>
        <translation>Price step of the square and 9×9 grid; empty: about 1% of the anchor price</translation>
    </message>
    <message>
        <source>价格步长</source>
        <translation>Price step</translation>
    </message>
    <message>
        <source>时间间隔</source>
        <translation>Time step</translation>
    </message>
    <message>
        <source>价位容差</source>
        <translation>Price tolerance</translation>
    </message>
    <message>
        <source> 根</source>
        <translation> bars</translation>
    </message>
    <message>
        <source>日期容差</source>
        <translation>Date tolerance</translation>
    </message>
    <message>
        <source>转折阈值</source>
        <translation>Pivot threshold</translation>
    </message>
    <message>
        <source>选取一个转折点作为锚点</source>
        <translation>Pick a pivot as anchor</translation>
    </message>
    <message>
        <source>清除锚点</source>
        <translation>Clear anchors</translation>
    </message>
    <message>
        <source>类别</source>
        <translation>Kind</translation>
    </message>
    <message>
        <source>日期/价位</source>
        <translation>Date/price</translation>
    </message>
    <message>
        <source>共振方法</source>
        <translation>Methods</translation>
    </message>
    <message>
        <source>复制</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>导出CSV</source>
        <translation>Export CSV</translation>
    </message>
    <message>
        <source>把共振表另存为 CSV 文件</source>
        <translation>Save the confluence table as a CSV file</translation>
    </message>
    <message>
        <source>导出日历</source>
        <translation>Export calendar</translation>
    </message>
    <message>
        <source>把转折日期另存为 iCalendar 日历文件</source>
        <translation>Save the turning dates as an iCalendar file</translation>
    </message>
    <message>
        <source>  %1 根  %2 至 %3</source>
        <translation>  %1 bars  %2 to %3</translation>
    </message>
    <message>
        <source>选取转折点…</source>
        <translation>Pick a pivot…</translation>
    </message>
    <message>
        <source>高</source>
        <translation>high</translation>
    </message>
    <message>
        <source>低</source>
        <translation>low</translation>
    </message>
    <message>
        <source>打开假日文件（当前：%1）</source>
        <translation>Open a holiday file (now: %1)</translation>
    </message>
    <message>
        <source>转折日期</source>
        <translation>Turning date</translation>
    </message>
    <message>
        <source>上方价位</source>
        <translation>Level above</translation>
    </message>
    <message>
        <source>下方价位</source>
        <translation>Level below</translation>
    </message>
    <message>
        <source>无法打开 %1</source>
        <translation>Cannot open %1</translation>
    </message>
    <message>
        <source> (未确认)</source>
        <translation> (unconfirmed)</translation>
    </message>
    <message>
        <source>假日文件 (*.txt *.csv);;所有文件 (*)</source>
        <translation>Holiday files (*.txt *.csv);;All files (*)</translation>
    </message>
    <message>
        <source>复制共振表 (Ctrl+C)</source>
        <translation>Copy the confluence table (Ctrl+C)</translation>
    </message>
</context>
<context>
    <name>PriceChartView</name>
    <message>
        <source>共振</source>
        <translation>Confluence</translation>
    </message>
    <message>
        <source>%1  开 %2  高 %3  低 %4  收 %5  量 %6</source>
        <translation>%1  O %2  H %3  L %4  C %5  V %6</translation>
    </message>
</context>
<context>
    <name>RatioPage</name>
    <message>
        <source>L：低点价格</source>
        <translation>L: low price</translation>
    </message>
    <message>
        <source>H：高点价格</source>
        <translation>H: high price</translation>
    </message>
    <message>
        <source>高点价格</source>
        <translation>High price</translation>
    </message>
    <message>
        <source>低点价格</source>
        <translation>Low price</translation>
    </message>
    <message>
        <source>输入价格：只接受数字和小数点</source>
        <translation>Enter a price: digits and a decimal point only</translation>
    </message>
    <message>
        <source>低位开始
波动比率</source>
        <translation>Ratios
from the low</translation>
    </message>
    <message>
        <source>从市场的低点L开始，
按L的1.25、1.5、1.75、2……6倍
计算上方的阻力位。</source>
        <translation>From the market low L:
resistance levels at 1.25, 1.5, 1.75, 2 … 6 × L.</translation>
    </message>
    <message>
        <source>高位开始
波动比率</source>
        <translation>Ratios
from the high</translation>
    </message>
    <message>
        <source>从市场的高点H开始，
按H的0.25至3倍
计算下方的支撑位和上方的阻力位。</source>
        <translation>From the market high H:
support and resistance levels
at 0.25 to 3 × H.</translation>
    </message>
    <message>
        <source>波幅回吐
支撑比率</source>
        <translation>Retracement
support</translation>
    </message>
    <message>
        <source>由低点L到高点H的波幅R，
按R的1/8、1/4、1/3……7/8回吐，
计算回调的支撑位。</source>
        <translation>The range R from low L to high H:
support levels at retracements
of 1/8, 1/4, 1/3 … 7/8 of R.</translation>
    </message>
    <message>
        <source>市场低位开始的比率波动图</source>
        <translation>Ratio levels from the market low</translation>
    </message>
    <message>
        <source>市场高位开始的比率波动图</source>
        <translation>Ratio levels from the market high</translation>
    </message>
    <message>
        <source>市场由低位到高位波幅R的回吐比率图</source>
        <translation>Retracements of the range R from low to high</translation>
    </message>
    <message>
        <source>阶段价格计算</source>
        <translation>Levels</translation>
    </message>
    <message>
        <source>L:低点价格</source>
        <translation>L: low price</translation>
    </message>
    <message>
        <source>计算</source>
        <translation>Calculate</translation>
    </message>
    <message>
        <source>H:高点价格</source>
        <translation>H: high price</translation>
    </message>
    <message>
        <source>波幅会吐价格计算</source>
        <translation>Retracements</translation>
    </message>
</context>
<context>
    <name>SaveFileDialog</name>
    <message>
        <source>“%1”已存在。
要替换它吗？</source>
        <translation>&quot;%1&quot; already exists.
Do you want to replace it?</translation>
    </message>
    <message>
        <source>图片分辨率</source>
        <translation>Picture resolution</translation>
    </message>
    <message>
        <source>每个图表像素保存为：</source>
        <translation>Save each chart pixel as:</translation>
    </message>
</context>
<context>
    <name>SingleWindow</name>
    <message>
        <source>无法在文件夹 &quot;%1&quot; 中创建锁文件 &quot;%2&quot;（%3），窗口没有打开：同一文件夹中的两个窗口会互相覆盖设置和市场数据。</source>
        <translation>Cannot create the lock file &quot;%2&quot; in the folder &quot;%1&quot; (%3); the window did not open: two windows on one folder would overwrite each other&apos;s settings and market data.</translation>
    </message>
    <message>
        <source>没有权限</source>
        <translation>permission denied</translation>
    </message>
    <message>
        <source>锁文件无法读取</source>
        <translation>the lock file cannot be read</translation>
    </message>
    <message>
        <source>它运行在另一台计算机 %1 上</source>
        <translation>it runs on another computer, %1</translation>
    </message>
    <message>
        <source>星衡策已在文件夹 &quot;%1&quot; 中打开（进程 %2），已切换到该窗口。</source>
        <translation>Xinghengce is already open on the folder &quot;%1&quot; (process %2); switched to that window.</translation>
    </message>
    <message>
        <source>星衡策已在文件夹 &quot;%1&quot; 中打开（进程 %2），无法切换到该窗口：%3。同一文件夹只能打开一个窗口，以免两个窗口互相覆盖设置和市场数据。</source>
        <translation>Xinghengce is already open on the folder &quot;%1&quot; (process %2) and cannot switch to that window: %3. One folder takes one window, so that two windows do not overwrite each other&apos;s settings and market data.</translation>
    </message>
</context>
<context>
    <name>SquarePage</name>
    <message>
        <source>重要的支撑位及阻力位是黄色显示部分</source>
        <translation>Important support and resistance levels are shown in yellow</translation>
    </message>
    <message>
        <source>斐波那契数列</source>
        <translation>Fibonacci</translation>
    </message>
    <message>
        <source>市场名称：</source>
        <translation>Market:</translation>
    </message>
    <message>
        <source>添加市场</source>
        <translation>Add market</translation>
    </message>
    <message>
        <source>起始点位：</source>
        <translation>Start:</translation>
    </message>
    <message>
        <source>步长：</source>
        <translation>Step:</translation>
    </message>
    <message>
        <source>点位四方计算</source>
        <translation>Price square</translation>
    </message>
    <message>
        <source>起点:</source>
        <translation>Start:</translation>
    </message>
    <message>
        <source>间隔：</source>
        <translation>Step:</translation>
    </message>
    <message>
        <source> 时间四方计算</source>
        <translation>Time square</translation>
    </message>
    <message>
        <source>起始点位（价格）,填
写的是历史高点或低点。</source>
        <translation>Start price: a historic
high or low.</translation>
    </message>
    <message>
        <source>这里填写间隔点位（价格），如上证间隔10点填写10即可；

若是下降四方螺旋，点位为 -10，填写完成后单击计算按钮。</source>
        <translation>The price step, e.g. 10 for steps of 10 points;

for a falling spiral enter -10, then click Calculate.</translation>
    </message>
    <message>
        <source>黄色部分为重要支撑及阻力位。

江恩四方形：
  以一个基准点位以螺旋形态逆时针加或减；
基准点位于图的中央，步长即间隔点位，下
图表示的是六轮循环，黄色部分为重要支撑
及阻力位，红色部分为基准起始点位。</source>
        <translation>Yellow cells are important support and resistance.

Gann square:
  numbers spiral anticlockwise up or down from a base price;
the base is in the centre and the step is the price interval;
the chart shows six turns; yellow cells are important support
and resistance, the red cell is the base price.</translation>
    </message>
    <message>
        <source>这个位置为基准点位，历史高点或低点。

江恩四方形：
  以一个基准点位以螺旋形态逆时针加或减；
基准点位于图的中央，步长即间隔点位，下
图表示的是六轮循环，黄色部分为重要支撑
及阻力位。</source>
        <translation>This cell is the base price: a historic high or low.

Gann square:
  numbers spiral anticlockwise up or down from a base price;
the base is in the centre and the step is the price interval;
the chart shows six turns; yellow cells are important support
and resistance.</translation>
    </message>
    <message>
        <source>使用方法：
1：循环单位选择4分钟的时候使用该项；
2：一般选择为一天的重要顶部或底部；
3：格式为24小时制，如  
   18:20:15 则为下午18时20分00秒；
4：按分钟计算则秒为00即可。
   </source>
        <translation>How to use:
1: used with the 4-minute unit;
2: usually an important top or bottom of the day;
3: 24-hour format, e.g.
   18:20:15 is 6:20:15 pm;
4: for minutes, leave the seconds at 00.
   </translation>
    </message>
    <message>
        <source>使用方法：
1：按分为循环单位-只选择下面即可；
2：按天为循环单位-具体到日即可；
3：按周为循环单位-具体到日即可；
4：按月为循环单位-具体到月即可；
5：按年为循环单位-具体到年即可。

注：按天为循环单位时，起点一般取3月21日春分。</source>
        <translation>How to use:
1: minute unit: set only the time below;
2: day unit: the day is enough;
3: week unit: the day is enough;
4: month unit: the month is enough;
5: year unit: the year is enough.

Note: with the day unit, the start is usually the March equinox (21 March).</translation>
    </message>
    <message>
        <source>这里填写间隔时间，如上证间隔10天填写10即可；

若是下降四方螺旋，写 -10，填写完成后单击计算按钮。</source>
        <translation>The time step, e.g. 10 for steps of 10 days;

for a falling spiral enter -10, then click Calculate.</translation>
    </message>
</context>
<context>
    <name>TForm5</name>
    <message>
        <source>星衡策 V2.2</source>
        <translation>Xinghengce V2.2</translation>
    </message>
    <message>
        <source>江恩理论</source>
        <translation>Gann theory</translation>
    </message>
    <message>
        <source>波动法则</source>
        <translation>Ratio levels</translation>
    </message>
    <message>
        <source>周期理论</source>
        <translation>Cycle circle</translation>
    </message>
    <message>
        <source>江恩四方形</source>
        <translation>Gann square</translation>
    </message>
    <message>
        <source>九九格</source>
        <translation>9×9 grid</translation>
    </message>
    <message>
        <source>矩阵</source>
        <translation>Matrix</translation>
    </message>
    <message>
        <source>江恩六角形</source>
        <translation>Hexagon</translation>
    </message>
    <message>
        <source>轮中轮</source>
        <translation>Wheel</translation>
    </message>
    <message>
        <source>K线图</source>
        <translation>Price chart</translation>
    </message>
    <message>
        <source>无法读取设置文件 &quot;%1&quot;，为免覆盖该文件，本次设置没有保存。</source>
        <translation>Cannot read the settings file &quot;%1&quot;; to keep it intact, this session&apos;s settings were not saved.</translation>
    </message>
</context>
<context>
    <name>ToolPage</name>
    <message>
        <source>输入中含有换行符，无法保存</source>
        <translation>The input contains a line break and cannot be saved</translation>
    </message>
    <message>
        <source>复制结果</source>
        <translation>Copy results</translation>
    </message>
    <message>
        <source>导出…</source>
        <translation>Export…</translation>
    </message>
    <message>
        <source>没有可复制的结果，请先计算</source>
        <translation>No results to copy: calculate first</translation>
    </message>
    <message>
        <source>没有可导出的结果，请先计算</source>
        <translation>No results to export: calculate first</translation>
    </message>
</context>
<context>
    <name>WheelPage</name>
    <message>
        <source>时间价位轮</source>
        <translation>Time and price wheel</translation>
    </message>
    <message>
        <source>循环圈数</source>
        <translation>Turns</translation>
    </message>
    <message>
        <source>起始点位</source>
        <translation>Start price</translation>
    </message>
    <message>
        <source>下降螺旋</source>
        <translation>Falling spiral</translation>
    </message>
    <message>
        <source>调整字体</source>
        <translation>Font size</translation>
    </message>
    <message>
        <source>计算点位</source>
        <translation>Calculate</translation>
    </message>
    <message>
        <source>打开文件</source>
        <translation>Open file</translation>
    </message>
    <message>
        <source>节气年份</source>
        <translation>Solar-term year</translation>
    </message>
</context>
<context>
    <name>WindowCorner</name>
    <message>
        <source>语言</source>
        <translation>Language</translation>
    </message>
    <message>
        <source>界面语言 / Language（重新启动后生效）</source>
        <translation>Language / 界面语言 (applies at the next start)</translation>
    </message>
    <message>
        <source>跟随系统 / System</source>
        <translation>System / 跟随系统</translation>
    </message>
    <message>
        <source>中文</source>
        <translation>中文</translation>
    </message>
    <message>
        <source>界面语言将在重新启动后更改。
The language changes at the next start.</source>
        <translation>The language changes at the next start.
界面语言将在重新启动后更改。</translation>
    </message>
    <message>
        <source>关于</source>
        <translation>About</translation>
    </message>
    <message>
        <source>关于星衡策；F1 打开使用说明</source>
        <translation>About Xinghengce; F1 opens the user guide</translation>
    </message>
</context>
<context>
    <name>xhc::messages</name>
    <message>
        <source>部分节点晚于9999年12月31日，这些节点留空</source>
        <translation>Some nodes fall after 31 December 9999; their labels stay empty</translation>
    </message>
    <message>
        <source>请输入正确的价格</source>
        <translation>Please enter a valid price</translation>
    </message>
    <message>
        <source>请输入正确的时间间隔</source>
        <translation>Please enter a valid time step</translation>
    </message>
    <message>
        <source>价格须大于0且小于1000000，请重新输入</source>
        <translation>The price must be above 0 and below 1000000; please enter it again</translation>
    </message>
    <message>
        <source>起始点位须大于0且小于1000000，请重新输入</source>
        <translation>The start price must be above 0 and below 1000000; please enter it again</translation>
    </message>
    <message>
        <source>时间间隔须为1到999999之间的整数，请重新输入</source>
        <translation>The time step must be a whole number from 1 to 999999; please enter it again</translation>
    </message>
    <message>
        <source>低点价格不能高于高点价格，请重新输入</source>
        <translation>The low price cannot be above the high price; please enter it again</translation>
    </message>
    <message>
        <source>步长超出允许范围，请输入较小的步长</source>
        <translation>The step is too large; please enter a smaller step</translation>
    </message>
    <message>
        <source>请选择时间单位：分钟、小时、天、周、月或年</source>
        <translation>Please choose a time unit: minute, hour, day, week, month or year</translation>
    </message>
    <message>
        <source>时间间隔太大，四方形的时间将超过9999年，请输入较小的时间间隔</source>
        <translation>The time step is too large: the square would pass the year 9999; please enter a smaller step</translation>
    </message>
    <message>
        <source>文件中没有可用的行情数据</source>
        <translation>The file holds no usable price data</translation>
    </message>
    <message>
        <source>列数不足</source>
        <translation>too few columns</translation>
    </message>
    <message>
        <source>日期无法识别</source>
        <translation>the date is not recognised</translation>
    </message>
    <message>
        <source>时间无法识别</source>
        <translation>the time is not recognised</translation>
    </message>
    <message>
        <source>价格不是数字</source>
        <translation>a price is not a number</translation>
    </message>
    <message>
        <source>成交量不是数字</source>
        <translation>the volume is not a number</translation>
    </message>
    <message>
        <source>价格须大于零</source>
        <translation>a price is not above zero</translation>
    </message>
    <message>
        <source>最高价低于最低价</source>
        <translation>the high is below the low</translation>
    </message>
    <message>
        <source>开盘价或收盘价在最高最低价之外</source>
        <translation>the open or the close lies outside the high and the low</translation>
    </message>
    <message>
        <source>记录不完整</source>
        <translation>the record is incomplete</translation>
    </message>
    <message>
        <source>起始<byte value="xd"/>
时间</source>
        <translation>Start<byte value="xd"/>
time</translation>
    </message>
    <message>
        <source>4分钟</source>
        <translation>4 minutes</translation>
    </message>
    <message>
        <source>分钟</source>
        <translation>minute</translation>
    </message>
    <message>
        <source>小时</source>
        <translation>hour</translation>
    </message>
    <message>
        <source>天</source>
        <translation>day</translation>
    </message>
    <message>
        <source>周</source>
        <translation>week</translation>
    </message>
    <message>
        <source>月</source>
        <translation>month</translation>
    </message>
    <message>
        <source>年</source>
        <translation>year</translation>
    </message>
    <message>
        <source>无</source>
        <translation>None</translation>
    </message>
    <message>
        <source>三角形</source>
        <translation>Triangle</translation>
    </message>
    <message>
        <source>四方形</source>
        <translation>Square</translation>
    </message>
    <message>
        <source>六角形</source>
        <translation>Hexagon</translation>
    </message>
    <message>
        <source>七边形</source>
        <translation>Heptagon</translation>
    </message>
    <message>
        <source>八边形</source>
        <translation>Octagon</translation>
    </message>
    <message>
        <source>九边形</source>
        <translation>Nonagon</translation>
    </message>
    <message>
        <source>比例</source>
        <translation>Ratios</translation>
    </message>
    <message>
        <source>四方</source>
        <translation>Square</translation>
    </message>
    <message>
        <source>九九</source>
        <translation>9×9 grid</translation>
    </message>
    <message>
        <source>周期圆</source>
        <translation>Cycle circle</translation>
    </message>
    <message>
        <source>时间四方</source>
        <translation>Time square</translation>
    </message>
    <message>
        <source>时间九九</source>
        <translation>Time 9×9 grid</translation>
    </message>
    <message>
        <source>节气</source>
        <translation>Solar terms</translation>
    </message>
    <message>
        <source>波动法则 低点</source>
        <translation>Ratio levels from the low</translation>
    </message>
    <message>
        <source>波动法则 高点</source>
        <translation>Ratio levels from the high</translation>
    </message>
    <message>
        <source>波动法则 回撤</source>
        <translation>Retracement levels</translation>
    </message>
    <message>
        <source>循环圆</source>
        <translation>Cycle circle</translation>
    </message>
    <message>
        <source>价格四方形</source>
        <translation>Price square</translation>
    </message>
    <message>
        <source>时间四方形</source>
        <translation>Time square</translation>
    </message>
    <message>
        <source>价格九九格</source>
        <translation>Price 9×9 grid</translation>
    </message>
    <message>
        <source>时间九九格</source>
        <translation>Time 9×9 grid</translation>
    </message>
    <message>
        <source>价格矩阵</source>
        <translation>Price matrix</translation>
    </message>
    <message>
        <source>时间矩阵</source>
        <translation>Time matrix</translation>
    </message>
    <message>
        <source>时间六角形</source>
        <translation>Time hexagon</translation>
    </message>
    <message>
        <source>时间价位六角形</source>
        <translation>Time-price hexagon</translation>
    </message>
    <message>
        <source>轮中轮</source>
        <translation>Wheel</translation>
    </message>
    <message>
        <source>K线图共振</source>
        <translation>Price chart confluence</translation>
    </message>
    <message>
        <source>转折点</source>
        <translation>Pivots</translation>
    </message>
    <message>
        <source>小寒</source>
        <translation>Minor Cold</translation>
    </message>
    <message>
        <source>大寒</source>
        <translation>Major Cold</translation>
    </message>
    <message>
        <source>立春</source>
        <translation>Start of Spring</translation>
    </message>
    <message>
        <source>雨水</source>
        <translation>Rain Water</translation>
    </message>
    <message>
        <source>惊蛰</source>
        <translation>Awakening of Insects</translation>
    </message>
    <message>
        <source>春分</source>
        <translation>Spring Equinox</translation>
    </message>
    <message>
        <source>清明</source>
        <translation>Pure Brightness</translation>
    </message>
    <message>
        <source>谷雨</source>
        <translation>Grain Rain</translation>
    </message>
    <message>
        <source>立夏</source>
        <translation>Start of Summer</translation>
    </message>
    <message>
        <source>小满</source>
        <translation>Grain Buds</translation>
    </message>
    <message>
        <source>芒种</source>
        <translation>Grain in Ear</translation>
    </message>
    <message>
        <source>夏至</source>
        <translation>Summer Solstice</translation>
    </message>
    <message>
        <source>小暑</source>
        <translation>Minor Heat</translation>
    </message>
    <message>
        <source>大暑</source>
        <translation>Major Heat</translation>
    </message>
    <message>
        <source>立秋</source>
        <translation>Start of Autumn</translation>
    </message>
    <message>
        <source>处暑</source>
        <translation>End of Heat</translation>
    </message>
    <message>
        <source>白露</source>
        <translation>White Dew</translation>
    </message>
    <message>
        <source>秋分</source>
        <translation>Autumn Equinox</translation>
    </message>
    <message>
        <source>寒露</source>
        <translation>Cold Dew</translation>
    </message>
    <message>
        <source>霜降</source>
        <translation>Frost&apos;s Descent</translation>
    </message>
    <message>
        <source>立冬</source>
        <translation>Start of Winter</translation>
    </message>
    <message>
        <source>小雪</source>
        <translation>Minor Snow</translation>
    </message>
    <message>
        <source>大雪</source>
        <translation>Major Snow</translation>
    </message>
    <message>
        <source>冬至</source>
        <translation>Winter Solstice</translation>
    </message>
    <message>
        <source>假日文件第 %1 行不是日期：%2</source>
        <translation>Line %1 of the holiday file is not a date: %2</translation>
    </message>
    <message>
        <source>文件中没有可用的行情数据：%1</source>
        <translation>The file holds no usable price data: %1</translation>
    </message>
    <message>
        <source>第 %1 行：%2</source>
        <translation>line %1: %2</translation>
    </message>
    <message>
        <source>第 %1 条记录：%2</source>
        <translation>record %1: %2</translation>
    </message>
    <message>
        <source>跳过 %1 行无法读取的数据，第一处：%2</source>
        <translation>Lines skipped as unreadable: %1; the first: %2</translation>
    </message>
    <message>
        <source>节气年份须在 %1 至 %2 之间</source>
        <translation>The year of the solar terms must be between %1 and %2</translation>
    </message>
    <message>
        <source>无法读取文件 &quot;%1&quot;：%2</source>
        <translation>Cannot read file &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>无法创建文件 &quot;%1&quot;：%2</source>
        <translation>Cannot create file &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>无法写入文件 &quot;%1&quot;：%2</source>
        <translation>Cannot write file &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>无法读取文件 &quot;%1&quot;</source>
        <translation>Cannot read file &quot;%1&quot;</translation>
    </message>
    <message>
        <source>无法创建文件 &quot;%1&quot;</source>
        <translation>Cannot create file &quot;%1&quot;</translation>
    </message>
    <message>
        <source>无法写入文件 &quot;%1&quot;</source>
        <translation>Cannot write file &quot;%1&quot;</translation>
    </message>
    <message>
        <source>Cannot open file &quot;%1&quot;. 文件编码无法识别</source>
        <translation>Cannot open file &quot;%1&quot;. Unknown text encoding</translation>
    </message>
    <message>
        <source>磁盘空间不足 (%1)</source>
        <translation>No space left on device</translation>
    </message>
    <message>
        <source>超出磁盘配额 (%1)</source>
        <translation>Disk quota exceeded</translation>
    </message>
    <message>
        <source>没有权限 (%1)</source>
        <translation>Permission denied</translation>
    </message>
    <message>
        <source>不允许的操作 (%1)</source>
        <translation>Operation not permitted</translation>
    </message>
    <message>
        <source>只读文件系统 (%1)</source>
        <translation>Read-only file system</translation>
    </message>
    <message>
        <source>这是一个文件夹 (%1)</source>
        <translation>Is a directory</translation>
    </message>
    <message>
        <source>路径中有一项不是文件夹 (%1)</source>
        <translation>Not a directory</translation>
    </message>
    <message>
        <source>文件或文件夹不存在 (%1)</source>
        <translation>No such file or directory</translation>
    </message>
    <message>
        <source>输入/输出错误 (%1)</source>
        <translation>Input/output error</translation>
    </message>
    <message>
        <source>文件过大 (%1)</source>
        <translation>File too large</translation>
    </message>
    <message>
        <source>文件名过长 (%1)</source>
        <translation>File name too long</translation>
    </message>
    <message>
        <source>符号链接层数过多 (%1)</source>
        <translation>Too many levels of symbolic links</translation>
    </message>
    <message>
        <source>命名管道没有读取方 (%1)</source>
        <translation>No program reads the named pipe</translation>
    </message>
    <message>
        <source>不是普通文件 (%1)</source>
        <translation>Not a regular file</translation>
    </message>
    <message>
        <source>设备或资源忙 (%1)</source>
        <translation>Device or resource busy</translation>
    </message>
    <message>
        <source>文件正被执行 (%1)</source>
        <translation>Text file busy</translation>
    </message>
    <message>
        <source>打开的文件过多 (%1)</source>
        <translation>Too many open files</translation>
    </message>
    <message>
        <source>管道已断开 (%1)</source>
        <translation>Broken pipe</translation>
    </message>
    <message>
        <source>文件编码无法识别 (%1)</source>
        <translation>Unknown text encoding</translation>
    </message>
</context>
</TS>
